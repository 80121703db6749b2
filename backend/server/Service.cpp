/*
 * Turns a named operation, a session ticket and a JSON body into an HTTP-style reply, with all
 * player state kept in SQLite. Handle passes a call to Dispatch, which finds its route and picks
 * one of three paths: reads take a pooled connection under a snapshot, password operations hold
 * the writer's mutex themselves and drop it while hashing, and the rest are batched on the writer
 * and answered after their group has committed. Handlers report refusals by throwing ApiError,
 * which becomes an error reply at the end of Dispatch. The writer connection, its mutex, the
 * sequence counter, the boards in memory and the known sessions are shared by all calls, so
 * changes to them belong on the writer, and anything outside the database that follows from a
 * write is hung on AfterCommit.
 */
#include "backend/server/Service.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <regex>

#include <thread>
#include <tuple>

#include "backend/server/Clock.h"
#include "backend/server/ServiceImpl.h"

namespace backend {

namespace {

// Delivers one mail into the outbox folder: written whole under a temporary name, then renamed,
// so a reader never sees half a mail; owner-only, since it carries a recovery token.
void DeliverMail(const std::string& folder, int64_t id, const std::string& text) {
  // A folder that cannot be made is not examined here: the open below then fails and reports it,
  // and ec is set afresh by the rename.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path final = std::filesystem::path(folder) / ("mail-" + std::to_string(id) + ".txt");
  const std::filesystem::path temp = final.string() + ".part";
  // O_TRUNC drops what an earlier, broken delivery left under the same temporary name, and
  // O_NOFOLLOW makes the open fail if that name is a symbolic link. The mode 0600 applies when the
  // file is created.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // An interrupted write is simply tried again. A short write moves done forward and the loop
    // sends the rest, while a write of zero bytes counts as failure, so the loop cannot spin
    // without progress.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // A write error may surface first at close, so a failing close also keeps the mail from being
  // renamed into place.
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (ok) std::filesystem::rename(temp, final, ec);
  if (!ok || ec) {
    // The decision to clean up has been made by now, so ec can be reused here. The failure is
    // logged and not thrown: this runs after the commit, and the mail's row stays in the outbox
    // table.
    std::filesystem::remove(temp, ec);
    std::fprintf(stderr, "outbox: cannot deliver mail %lld into %s\n", static_cast<long long>(id), folder.c_str());
  }
}

// Codes without a case of their own, such as InvalidParams or AnswerTooLarge, fall to 400, so a
// new error code that is not the client's doing needs its own line here.
int HttpStatusFor(ErrorCode code) {
  switch (code) {
    case ErrorCode::NotAuthenticated: return 401;
    case ErrorCode::NotAuthorized: return 403;
    case ErrorCode::APINotFound: return 404;
    case ErrorCode::RequestTooLarge: return 413;
    case ErrorCode::TooManyAttempts: return 429;
    case ErrorCode::ServiceUnavailable: return 503;
    case ErrorCode::UnknownError: return 500;
    default: return 400;
  }
}

// Must know every status HttpStatusFor can give. A status that is missing here is spelled as
// InternalServerError, which is also how 500 gets its text.
std::string StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 413: return "PayloadTooLarge";
    case 429: return "TooManyRequests";
    case 503: return "ServiceUnavailable";
    default: return "InternalServerError";
  }
}

// The body carries both numbers: code is the HTTP status, errorCode the service's own. Messages
// may quote client text, such as an unknown statistic's name, so dump replaces bytes that are not
// UTF-8 instead of throwing in the middle of reporting an error.
ServiceReply ErrorReply(ErrorCode code, const std::string& message) {
  int status = HttpStatusFor(code);
  json body = {{"code", status},
               {"status", StatusText(status)},
               {"error", std::string(ErrorName(code))},
               {"errorCode", Code(code)},
               {"errorMessage", message}};
  return {status, body.dump(-1, ' ', false, json::error_handler_t::replace)};
}

// What an answer's data comes after.
constexpr std::string_view kDataOpening = R"({"code":200,"status":"OK","data":)";

// The limit is measured on the finished text with its envelope, so an answer of exactly maxBytes
// still passes. A larger one is dropped whole and replaced by an error; a client never gets a
// cut-off answer.
ServiceReply DataReply(const json& data, size_t maxBytes) {
  // The data spelled after its opening: nothing is built around it.
  std::string text(kDataOpening);
  text += data.dump(-1, ' ', false, json::error_handler_t::replace);
  // Closes the outer object that kDataOpening leaves open.
  text += '}';
  if (text.size() > maxBytes) return ErrorReply(ErrorCode::AnswerTooLarge, "The answer is too large; ask for less");
  return {200, std::move(text)};
}

// Sessions are stored and looked up by this digest, which OpenSession computes in the same way.
// Empty and oversized tickets are refused before anything is hashed, with the same error code as
// an unknown ticket.
std::string TicketDigest(std::string_view ticket) {
  if (ticket.empty() || ticket.size() > 256) throw ApiError(ErrorCode::NotAuthenticated, "Missing session ticket");
  return Digest(ticket);
}

// Both the writes and the leaderboards check names against this set, so a new statistic must be
// added here before it can be stored or shown. A name ending in _Score also takes on the
// keep-the-best rule of IsBestOfStatistic.
const std::set<std::string>& KnownStatistics() {
  static const std::set<std::string> names = {"BubbleBust_Score", "CavernDash_Score", "TotalDoreruzo_Score",
                                              "TotalTanks",       "TotalFish",        "SpeciesCollected",
                                              "CollectionCompletion", "Coins",        "Pearls"};
  return names;
}

// CavernDash_Score qualifies and Coins does not. The size test keeps the subtraction from wrapping
// on short names, and a bare _Score has no name before the suffix and does not count.
bool IsBestOfStatistic(const std::string& name) {
  return name.size() > 6 && name.compare(name.size() - 6, 6, "_Score") == 0;
}

// Lengths are in bytes, which equal characters here because only ASCII passes. The ranges are
// written out, so the process locale has no say in what a letter is.
bool ValidKey(std::string_view key) {
  if (key.empty() || key.size() > 128) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

// A key equal to a prefix counts as well as one that extends it. PrepareUserData asks this for
// each value a client wants to set.
bool IsServerWritten(std::string_view key) {
  for (const char* prefix : kServerWrittenPrefixes) {
    if (key.starts_with(prefix)) return true;
  }
  return false;
}

// 3 to 24 ASCII letters or digits. With no @ allowed, a username can never have the form of an
// e-mail address.
bool ValidUsername(std::string_view name) {
  if (name.size() < 3 || name.size() > 24) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// The length is tested first, so the regex never runs on more than 254 bytes. The pattern is
// compiled once, on the first call, and shared from then on.
bool ValidEmail(const std::string& email) {
  static const std::regex pattern(R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,}$)");
  return email.size() <= 254 && std::regex_match(email, pattern);
}

// Nothing here makes the id unique; CreateAccount draws again while the id is taken. The lambda
// takes unsigned char because toupper is undefined for negative values.
std::string NewPlayerId() {
  std::string id = RandomHex(8);
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id;
}

// Wall-clock seconds rather than a steady clock, because the results are stored as expiry and
// event times and must still mean the same after a restart.
int64_t NowSeconds() { return UnixSeconds(std::chrono::system_clock::now()); }

// Sessions the writer keeps in mind at most; past that it starts again.
constexpr size_t kKnownSessions = 100000;

}  // namespace

// ---- request readers and text checks --------------------------------------------------------

std::optional<std::string> OptString(const json& req, const char* name) {
  // A missing member and an explicit null are the same to callers: not given. A value of another
  // type is an error rather than not given, so a client's mistake is not silently ignored.
  auto it = req.find(name);
  if (it == req.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw ApiError(ErrorCode::InvalidParams, std::string(name) + " must be a string");
  return it->get<std::string>();
}

// An empty string counts as missing, so callers can rely on at least one byte.
std::string NeedString(const json& req, const char* name) {
  auto value = OptString(req, name);
  if (!value || value->empty()) throw ApiError(ErrorCode::InvalidParams, std::string(name) + " is required");
  return *value;
}

// The number must have been written as an integer: 5 is taken, while 5.0 is parsed as a
// floating-point value and refused, as is the text "5". Ranges are left to the callers.
std::optional<int64_t> OptInt(const json& req, const char* name) {
  auto it = req.find(name);
  if (it == req.end() || it->is_null()) return std::nullopt;
  if (!it->is_number_integer()) throw ApiError(ErrorCode::InvalidParams, std::string(name) + " must be an integer");
  return it->get<int64_t>();
}

// Counts open brackets outside strings and gives up at the first one past the limit: with limit 1,
// the text [[1]] fails at its second bracket. It does not judge whether the text is JSON;
// unmatched closing brackets are ignored and left for the parser to refuse.
bool NestingWithin(std::string_view text, size_t limit) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string. Otherwise brackets in
        // the rest of the string would be counted as structure.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

// Depth is checked before parsing, because later work on a parsed value, such as dump, recurses
// once per level and could exhaust the stack. Text that is too deep and text that is not JSON both
// come back as discarded, which callers must test for.
json ParseBounded(std::string_view text) {
  if (!NestingWithin(text)) return json(json::value_t::discarded);
  return json::parse(text.begin(), text.end(), nullptr, false);
}

namespace {
// The length of the valid UTF-8 sequence at `i`, or 0 when there is none.
size_t Utf8SequenceAt(std::string_view text, size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  size_t extra = 0;
  // The lead byte tells how many continuation bytes must follow: 0xE2 asks for two, so a valid
  // sequence there gives 3. The bytes 0xC0 and 0xC1 are left out because they could only begin an
  // overlong form.
  if (c < 0x80) {
    extra = 0;
  } else if ((c >> 5) == 0x6 && c >= 0xC2) {
    extra = 1;
  } else if ((c >> 4) == 0xE) {
    extra = 2;
  } else if ((c >> 3) == 0x1E && c <= 0xF4) {
    extra = 3;
  } else {
    return 0;
  }
  // The lead byte itself is among the bytes left, hence <= and not <. With 2 bytes left and 2
  // continuation bytes needed, the sequence is cut off and 0 is returned.
  if (text.size() - i <= extra) return 0;
  for (size_t k = 1; k <= extra; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return 0;
  }
  // Overlong forms (which could hide '<' or a control), surrogates and values past U+10FFFF.
  auto next = extra ? static_cast<unsigned char>(text[i + 1]) : 0;
  // The second byte decides these cases: 0xE0 0x9F would spell a value below U+0800, which fits in
  // two bytes, 0xED 0xA0 starts at U+D800, and 0xF4 0x90 starts at U+110000.
  if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next >= 0xA0) || (c == 0xF0 && next < 0x90) ||
      (c == 0xF4 && next >= 0x90)) {
    return 0;
  }
  return extra + 1;
}
}  // namespace

namespace {

// A reader of the JSON texts it knows, giving up (nullopt, false) on anything else: the full
// parser then judges the text, so every text is read as the full parser reads it.
class TextReader {
 public:
  // Keeps a view and no copy, so the text must outlive the reader.
  explicit TextReader(std::string_view text) : text_(text) {}

  // On a mismatch spaces may have been skipped, but no token has been consumed, so the caller can
  // go on to try something else at the same place. ReadDataChanges leans on this when it tests for
  // an empty list before reading its first element.
  bool Take(char c) {
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // What follows the word is not looked at. In nullx the word matches, and the x then fails the
  // caller's next Take, so the text is still given up.
  bool TakeWord(std::string_view word) {
    SkipSpace();
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  // Trailing spaces are allowed after the value; anything else means the text is not a single JSON
  // value.
  bool AtEnd() {
    SkipSpace();
    return at_ == text_.size();
  }
  // A string, unescaped; raw bytes must be UTF-8 and no control, escapes as JSON has them, a
  // surrogate only in a pair.
  bool String(std::string& out) {
    // On failure out may hold part of the string and the position is somewhere inside it, so a
    // caller must give up the whole text if the opening quote had been taken.
    if (!Take('"')) return false;
    out.clear();
    for (;;) {
      // Plain ASCII is copied a run at a time. A run ends at a quote, a backslash, a control
      // character or a byte of 0x80 and above, each of which is dealt with below before the next
      // run starts.
      size_t run = at_;
      while (run < text_.size() && text_[run] != '"' && text_[run] != '\\' &&
             static_cast<unsigned char>(text_[run]) >= 0x20 && static_cast<unsigned char>(text_[run]) < 0x80) {
        ++run;
      }
      out.append(text_.data() + at_, run - at_);
      at_ = run;
      if (at_ >= text_.size()) return false;
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c >= 0x80) {
        size_t n = Utf8SequenceAt(text_, at_);
        if (n == 0) return false;
        out.append(text_.data() + at_, n);
        at_ += n;
        continue;
      }
      if (!Escape(out)) return false;
    }
  }

 private:
  // The four characters JSON allows as white space; isspace would also accept others, such as the
  // form feed, which the full parser refuses.
  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // Reads exactly four digits in either case: 00e9 gives 0xE9. On a bad digit the position has
  // already moved, which does no harm since the whole text is then given up.
  bool Hex4(uint32_t& value) {
    if (text_.size() - at_ < 4) return false;
    value = 0;
    for (int k = 0; k < 4; ++k) {
      char h = text_[at_++];
      value <<= 4;
      if (h >= '0' && h <= '9') {
        value |= static_cast<uint32_t>(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        value |= static_cast<uint32_t>(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        value |= static_cast<uint32_t>(h - 'A' + 10);
      } else {
        return false;
      }
    }
    return true;
  }
  // At a backslash.
  bool Escape(std::string& out) {
    if (text_.size() - at_ < 2) return false;
    char e = text_[at_ + 1];
    at_ += 2;
    switch (e) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    uint32_t code = 0;
    if (!Hex4(code)) return false;
    // The second half of a pair may not come first.
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      uint32_t low = 0;
      if (text_.substr(at_, 2) != "\\u") return false;
      at_ += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    // Writes the code point as UTF-8 in one to four bytes. U+00E9 takes the second branch: 0xE9 >>
    // 6 is 3, giving 0xC3, and the low six bits are 0x29, giving 0xA9. Surrogates were dealt with
    // above, so the three-byte branch cannot emit one.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  // The position below never passes the size of this text, so the subtractions that compute what
  // is left cannot wrap.
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

// Reads the usual body of UpdateUserData without building a JSON tree. Nullopt does not mean bad
// input, just that the full parser must decide. For
// {"Data":{"b":"1","a":null},"KeysToRemove":["c"]} the result is a removed, b set to 1, c removed.
// An empty object gives an empty list, which PrepareUserData refuses.
std::optional<DataChanges> ReadDataChanges(std::string_view body) {
  TextReader in(body);
  if (!in.Take('{')) return std::nullopt;
  // The members in the full parser's order: keys sorted, the last of a key standing.
  std::map<std::string, std::optional<std::string>> data;
  std::vector<std::string> removed;
  bool sawData = false, sawRemoved = false;
  std::string member, key, value;
  if (!in.Take('}')) {
    do {
      if (!in.String(member)) return std::nullopt;
      if (!in.Take(':')) return std::nullopt;
      // A second Data or KeysToRemove member falls through to the last branch, so a body with
      // repeated members is left to the full parser.
      if (member == "Data" && !sawData) {
        sawData = true;
        if (!in.Take('{')) return std::nullopt;
        // In a do-while, continue jumps to the condition, so an empty object still goes on to look
        // for a comma and a next member.
        if (in.Take('}')) continue;
        do {
          if (!in.String(key) || !in.Take(':')) return std::nullopt;
          // Tried before a string: when it fails, the position is still in front of the value, and
          // String can start there.
          if (in.TakeWord("null")) {
            data[key] = std::nullopt;
          } else if (in.String(value)) {
            data[key] = std::move(value);
          } else {
            return std::nullopt;
          }
        } while (in.Take(','));
        if (!in.Take('}')) return std::nullopt;
      } else if (member == "KeysToRemove" && !sawRemoved) {
        sawRemoved = true;
        if (!in.Take('[')) return std::nullopt;
        if (in.Take(']')) continue;
        do {
          if (!in.String(key)) return std::nullopt;
          removed.push_back(key);
        } while (in.Take(','));
        if (!in.Take(']')) return std::nullopt;
      } else {
        return std::nullopt;
      }
    } while (in.Take(','));
    if (!in.Take('}')) return std::nullopt;
  }
  if (!in.AtEnd()) return std::nullopt;
  DataChanges changes;
  changes.reserve(data.size() + removed.size());
  // The removals are added after these, and the list is applied in order, so a key that is both
  // set and removed in one request ends up removed. The JSON version of PrepareUserData builds the
  // same order.
  for (auto& [k, v] : data) changes.emplace_back(k, std::move(v));
  for (auto& k : removed) changes.emplace_back(std::move(k), std::nullopt);
  return changes;
}

// Walks from sequence to sequence and stops at the first bad one. Empty text is valid.
bool ValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8SequenceAt(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Appends text as a quoted JSON string, leaving valid UTF-8 as it is and escaping only what JSON
// demands. It cannot fail on bad bytes: each one is replaced and reading goes on with the next, so
// the output is valid UTF-8 whatever was stored.
void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < text.size();) {
    // Plain runs go over at once.
    size_t plain = i;
    while (plain < text.size()) {
      auto c = static_cast<unsigned char>(text[plain]);
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
      ++plain;
    }
    out.append(text.data() + i, plain - i);
    i = plain;
    if (i == text.size()) break;
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      size_t n = Utf8SequenceAt(text, i);
      if (n) {
        out.append(text.data() + i, n);
        i += n;
      } else {
        out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
        ++i;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    ++i;
  }
  out += '"';
}

// Counts every byte that is not a continuation byte, so a two-byte letter counts once. The figure
// is exact for valid UTF-8 alone, so check ValidUtf8 first where that matters.
size_t CodePoints(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) >> 6) != 0x2; }));
}

// ---- set-up ---------------------------------------------------------------------------------

Service::Impl::Impl(ServiceConfig c)
    : config(std::move(c)),
      db(config.databasePath),
      checkpointer(db, config.databasePath),
      passwordSlots(std::clamp<std::ptrdiff_t>(config.maxConcurrentPasswordChecks, 1, 64)) {
  // A database that is not on disk gets no reader pool. Dispatch takes the null pointer as the
  // sign to run reads on the writer instead.
  if (db.OnDisk()) {
    readers = std::make_unique<ReaderPool>(config.databasePath,
                                           std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 16), db);
  }
  InitCrypto();
  CreateSchema();
  // The boards' order in memory, read again at each start so that it can never drift; from here
  // on each committed statistic write moves its entry.
  {
    std::map<std::string, std::vector<RankKey>> order;
    // Ordering by name first puts each board's rows together, so a change of name starts the next
    // one. The board pointer stays good while others are added, because a std::map does not move
    // its elements.
    Statement q(db, "SELECT name, value, seq FROM statistics ORDER BY name, value DESC, seq");
    std::string name;
    std::vector<RankKey>* board = nullptr;
    while (q.Step()) {
      if (!board || q.Text(0) != name) {
        name = q.Text(0);
        board = &order[name];
      }
      board->push_back({q.Int(1), q.Int(2)});
    }
    boards.Assign(std::move(order));
  }
  Statement seq(db, "SELECT max(coalesce((SELECT max(seq) FROM friends),0),coalesce((SELECT max(seq) FROM "
                    "statistics),0))");
  // Friends and statistics draw from one counter, which goes on after the highest number stored.
  // With 40 as the highest in friends and no statistics, it becomes 40 and the next entry gets 41.
  // The coalesce calls matter because max over an empty table is NULL, which would make the whole
  // result NULL.
  if (seq.Step()) sequence = seq.Int(0);
  // Writes that queue for the writer commit together; each answer waits for its commit.
  db.EnableGroupCommit();
  // Set up last, after the schema work and the reading of the boards. From here on each release of
  // the mutex tells the database whether others are waiting, which it is given to decide how the
  // open group ends.
  mutex.OnRelease([this](bool othersWaiting) { db.EndGroup(othersWaiting); });
}

// Stands in for the hash of an account that does not exist or has no password, so that such a
// login takes about as long as a real one; hence the same cost setting. Several logins may ask at
// once without holding the mutex, so call_once makes it a single time.
const std::string& Service::Impl::DummyHash() {
  std::call_once(dummyHashMade, [this] { dummyHash = HashPassword(RandomHex(16), config.passwordCost); });
  return dummyHash;
}

// Runs at every start and must be harmless when there is nothing to do: tables are created if
// absent, then the two changes of shape are applied if their mark is missing. A new change of
// shape needs a similar test of whether it has already been made.
void Service::Impl::CreateSchema() {
  // UNIQUE lets any number of NULLs stand side by side, so guest accounts without username, e-mail
  // or display name do not collide. NOCASE makes both the uniqueness and plain lookups ignore the
  // case of ASCII letters. The statistics_rank index has the order in which the leaderboards are
  // read.
  db.Exec(R"(
    CREATE TABLE IF NOT EXISTS accounts(
      id TEXT PRIMARY KEY, username TEXT UNIQUE COLLATE NOCASE, email TEXT UNIQUE COLLATE NOCASE,
      pw_hash TEXT, display_name TEXT UNIQUE COLLATE NOCASE, created_at TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS custom_ids(
      id_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id));
    CREATE INDEX IF NOT EXISTS custom_ids_account ON custom_ids(account_id);
    CREATE TABLE IF NOT EXISTS sessions(
      ticket_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id), expires INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account_id);
    CREATE TABLE IF NOT EXISTS user_data(
      account_id TEXT NOT NULL REFERENCES accounts(id), key TEXT NOT NULL, bytes INTEGER NOT NULL,
      updated_at TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(account_id, key));
    CREATE TABLE IF NOT EXISTS data_usage(
      account_id TEXT PRIMARY KEY REFERENCES accounts(id), keys INTEGER NOT NULL, bytes INTEGER NOT NULL)
      WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS currency(
      account_id TEXT NOT NULL REFERENCES accounts(id), code TEXT NOT NULL, balance INTEGER NOT NULL,
      PRIMARY KEY(account_id, code)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS statistics(
      account_id TEXT NOT NULL REFERENCES accounts(id), name TEXT NOT NULL, value INTEGER NOT NULL,
      seq INTEGER NOT NULL, PRIMARY KEY(account_id, name)) WITHOUT ROWID;
    CREATE INDEX IF NOT EXISTS statistics_rank ON statistics(name, value DESC, seq);
    CREATE TABLE IF NOT EXISTS friends(
      owner_id TEXT NOT NULL REFERENCES accounts(id), friend_id TEXT NOT NULL REFERENCES accounts(id),
      pending INTEGER NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY(owner_id, friend_id)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS recovery_tokens(
      token_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id), expires INTEGER NOT NULL,
      used INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS pearl_claims(
      account_id TEXT NOT NULL REFERENCES accounts(id), claim TEXT NOT NULL, granted_at TEXT NOT NULL,
      PRIMARY KEY(account_id, claim)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS ad_tokens(
      token_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id), issued_at INTEGER NOT NULL,
      used INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX IF NOT EXISTS ad_tokens_account ON ad_tokens(account_id, issued_at);
    CREATE TABLE IF NOT EXISTS pearl_decorations(
      account_id TEXT NOT NULL REFERENCES accounts(id), uid TEXT NOT NULL, name TEXT NOT NULL,
      PRIMARY KEY(account_id, uid)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS pearl_purchases(
      account_id TEXT NOT NULL REFERENCES accounts(id), name TEXT NOT NULL, bought INTEGER NOT NULL,
      sold INTEGER NOT NULL, PRIMARY KEY(account_id, name)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS pearl_ledger(
      account_id TEXT PRIMARY KEY REFERENCES accounts(id), spent INTEGER NOT NULL, refunded INTEGER NOT NULL)
      WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS rate_events(account_id TEXT NOT NULL, function TEXT NOT NULL, at INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS rate_events_key ON rate_events(account_id, function, at);
    CREATE TABLE IF NOT EXISTS login_failures(
      subject TEXT PRIMARY KEY, failures INTEGER NOT NULL, last_at INTEGER NOT NULL) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS outbox(
      id INTEGER PRIMARY KEY AUTOINCREMENT, to_email TEXT NOT NULL, body TEXT NOT NULL, created_at TEXT NOT NULL);
  )");
  // Values run to kilobytes (a save): in a table without rowids each key compared on the way to a
  // row reads that whole row from its overflow pages, so the values live in a plain table, last
  // in each row, after their size (which a write then reads without the value's pages). Tables of
  // an earlier shape are moved over once, in one transaction, and every player's sums counted.
  bool earlier = false;
  {
    // The table's own CREATE text shows whether it has the bytes column. The block closes this
    // statement before the table is dropped, since SQLite refuses to drop a table while a query is
    // still open on the connection.
    Statement shape(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'user_data'");
    earlier = shape.Step() && shape.Text(0).find("bytes INTEGER") == std::string::npos;
  }
  if (earlier) {
    Transaction tx(db);
    // length on text counts characters, so the casts to BLOB are needed to get bytes, the same
    // figure WriteValue takes from key.size() + value.size(). The usage rows are emptied before
    // they are counted again, so no old sum is added to a new one.
    db.Exec(R"(
      CREATE TABLE user_data_moved(
        account_id TEXT NOT NULL REFERENCES accounts(id), key TEXT NOT NULL, bytes INTEGER NOT NULL,
        updated_at TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(account_id, key));
      INSERT INTO user_data_moved(account_id, key, bytes, updated_at, value)
        SELECT account_id, key, length(CAST(key AS BLOB)) + length(CAST(value AS BLOB)), updated_at, value
        FROM user_data;
      DROP TABLE user_data;
      ALTER TABLE user_data_moved RENAME TO user_data;
      DELETE FROM data_usage;
      INSERT INTO data_usage(account_id, keys, bytes)
        SELECT account_id, count(*), sum(bytes) FROM user_data GROUP BY account_id;
    )");
    tx.Commit();
  }
  // Each display name's look-alike key beside it (LookAlikeKey), found by an index; names kept
  // before it are given theirs once (the names themselves stay as they are).
  bool keyed = false;
  {
    // ADD COLUMN has no IF NOT EXISTS in SQLite, so the column list is asked first.
    Statement column(db, "SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'display_key'");
    keyed = column.Step();
  }
  // The column, its index and the keys of existing names are committed together, so a start that
  // breaks off in between leaves nothing half done.
  Transaction tx(db);
  if (!keyed) db.Exec("ALTER TABLE accounts ADD COLUMN display_key TEXT");
  db.Exec("CREATE INDEX IF NOT EXISTS accounts_display_key ON accounts(display_key)");
  std::vector<std::pair<std::string, std::string>> unkeyed;
  {
    // Finds nothing on later starts, since a display name is stored together with its key from
    // then on. The rows are collected first, so that the query is not walking the table while it
    // is being updated.
    Statement q(db, "SELECT id, display_name FROM accounts WHERE display_name IS NOT NULL AND display_key IS NULL");
    while (q.Step()) unkeyed.emplace_back(q.Text(0), q.Text(1));
  }
  for (const auto& [id, name] : unkeyed) {
    Statement(db, "UPDATE accounts SET display_key = ?2 WHERE id = ?1").Bind(1, id).Bind(2, LookAlikeKey(name)).Run();
  }
  tx.Commit();
}

Service::Service(ServiceConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
Service::~Service() = default;

// Dispatch looks at this flag once, at the start, so calls already past that point run to their
// end.
void Service::SetAvailable(bool available) { impl_->available = available; }
const ServiceConfig& Service::Config() const { return impl_->config; }

// ---- dispatch -------------------------------------------------------------------------------

// Operations that let go of the writer while they hash a password; the others run batched.
static bool LetsGoOfTheWriter(std::string_view operation) {
  // Must name every operation whose handler unlocks the mutex. The others are given an empty lock,
  // and calling unlock on that throws std::system_error.
  return operation == "LoginWithPlayFab" || operation == "LoginWithEmailAddress" || operation == "AddUsernamePassword";
}

// Waits for the answer. Without a Later, Dispatch has no path that returns nullopt, so the result
// can be dereferenced. When memory runs out, a fixed text is sent instead of building a JSON
// error, which would need more memory.
ServiceReply Service::Handle(std::string_view operation, std::string_view sessionTicket, std::string_view body,
                             std::string_view peer) {
  try {
    return *impl_->Dispatch(operation, sessionTicket, body, peer, nullptr);
  } catch (const std::bad_alloc&) {
    return {503, std::string(kOutOfMemoryAnswer)};
  }
}

// A returned reply is the answer, as for errors found early, reads and password operations.
// Nullopt means the write was queued, and its answer goes to later, called from the thread that
// ran the group.
std::optional<ServiceReply> Service::Handle(std::string_view operation, std::string_view sessionTicket,
                                            std::string_view body, std::string_view peer, Later later) {
  try {
    return impl_->Dispatch(operation, sessionTicket, body, peer, &later);
  } catch (const std::bad_alloc&) {
    return ServiceReply{503, std::string(kOutOfMemoryAnswer)};
  }
}

// The cheap refusals come first: availability and size before the route, the route before the body
// is parsed, and the body's shape before any database work. Exceptions from handlers end as error
// replies here, with the exception of bad_alloc, which goes up to Handle.
std::optional<ServiceReply> Service::Impl::Dispatch(std::string_view operation, std::string_view sessionTicket,
                                                    std::string_view body, std::string_view peer, Later* later) {
  Impl& s = *this;
  if (!s.available) return ErrorReply(ErrorCode::ServiceUnavailable, "The service is unavailable");
  if (body.size() > s.config.maxBodyBytes) return ErrorReply(ErrorCode::RequestTooLarge, "The request is too large");

  enum class Auth { None, Session };
  // A route is carried out by run, by read, by spell or by what prepare returns. One that sets
  // both run and read also needs onlyReads to choose between them for each request.
  struct Route {
    Auth auth;
    std::function<json(Impl&, const Caller&, const json&, std::unique_lock<FairMutex>&)> run;
    // Set for operations that only read (for ExecuteCloudScript: when `onlyReads` says so).
    std::function<json(Impl&, Database&, const Caller&, const json&)> read = nullptr;
    bool (*onlyReads)(const json&) = nullptr;
    // Set for writes whose checks need no database: run before the writer is taken, it gives
    // what runs on the writer.
    std::function<Impl::Write(Impl&, const json&)> prepare = nullptr;
    // Set for reads that spell their answer's data themselves, appending it to the text given.
    void (*spell)(Impl&, Database&, const Caller&, const json&, std::string&) = nullptr;
    // Set for writes whose usual body is read straight into what `prepare` takes (nullopt: the
    // body is parsed in full and given to `prepare`).
    std::optional<DataChanges> (*readChanges)(std::string_view) = nullptr;
  };
  // Built once and only read afterwards, so threads can share it, and references to its routes
  // stay good for work that is run later. The less<> comparator lets a string_view be looked up
  // without making a string first.
  static const std::map<std::string, Route, std::less<>> routes = {
      {"LoginWithCustomID", {Auth::None, [](Impl& i, auto& c, auto& r, auto&) { return i.LoginWithCustomID(c, r); }}},
      {"LoginWithPlayFab",
       {Auth::None, [](Impl& i, auto& c, auto& r, auto& l) { return i.LoginWithPassword(c, r, false, l); }}},
      {"LoginWithEmailAddress",
       {Auth::None, [](Impl& i, auto& c, auto& r, auto& l) { return i.LoginWithPassword(c, r, true, l); }}},
      {"SendAccountRecoveryEmail",
       {Auth::None, [](Impl& i, auto& c, auto& r, auto&) { return i.SendAccountRecoveryEmail(c, r); }}},
      {"AddUsernamePassword",
       {Auth::Session, [](Impl& i, auto& c, auto& r, auto& l) { return i.AddUsernamePassword(c, r, l); }}},
      {"UpdateUserTitleDisplayName",
       {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.UpdateUserTitleDisplayName(c, r); }}},
      {"UnlinkCustomID", {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.UnlinkCustomID(c, r); }}},
      {"SignOut", {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.SignOut(c, r); }}},
      {"GetAccountInfo", {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.GetAccountInfo(c, r); }}},
      {"GetUserInventory", {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.GetUserInventory(c, r); }}},
      {"AddUserVirtualCurrency",
       {Auth::Session,
        [](Impl& i, auto& c, auto& r, auto&) {
          if (!i.config.allowClientToAddVirtualCurrency) {
            throw ApiError(ErrorCode::NotAuthorized,
                           "Clients may not add virtual currency; pearls are granted by the server function GrantPearls");
          }
          return i.ModifyCurrency(c, r, true);
        }}},
      {"SubtractUserVirtualCurrency",
       {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.SubtractCurrency(c, r); }}},
      {"GetUserData",
       {Auth::Session, nullptr, nullptr, nullptr, nullptr,
        [](Impl& i, Database& d, const Caller& c, const json& r, std::string& out) { i.GetUserData(d, c, r, out); }}},
      {"UpdateUserData",
       {Auth::Session, nullptr, nullptr, nullptr, [](Impl& i, const json& r) { return i.PrepareUserData(r); }, nullptr,
        &ReadDataChanges}},
      {"UpdatePlayerStatistics",
       {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.UpdatePlayerStatistics(c, r); }}},
      {"GetLeaderboard",
       {Auth::Session, nullptr, [](Impl& i, Database& d, auto& c, auto& r) { return i.GetLeaderboard(d, c, r, 0); }}},
      {"GetLeaderboardAroundPlayer",
       {Auth::Session, nullptr, [](Impl& i, Database& d, auto& c, auto& r) { return i.GetLeaderboard(d, c, r, 1); }}},
      {"GetFriendLeaderboard",
       {Auth::Session, nullptr, [](Impl& i, Database& d, auto& c, auto& r) { return i.GetLeaderboard(d, c, r, 2); }}},
      {"GetFriendsList", {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.GetFriendsList(c, r); }}},
      {"AddFriend", {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.AddFriend(c, r); }}},
      {"RemoveFriend", {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.RemoveFriend(c, r); }}},
      {"ExecuteCloudScript",
       {Auth::Session, [](Impl& i, auto& c, auto& r, auto&) { return i.ExecuteCloudScript(i.db, c, r); },
        [](Impl& i, Database& d, auto& c, auto& r) { return i.ExecuteCloudScript(d, c, r); }, &Impl::OnlyReads}},
  };

  auto route = routes.find(operation);
  if (route == routes.end()) return ErrorReply(ErrorCode::APINotFound, "Unknown operation");

  // What one call reads and gives; on the heap while a queued write waits for its group.
  struct Call {
    json request;
    json data;
    std::string spelled;  // the answer of a route that spells it
    std::string ticketDigest;
    std::string peer;
    Impl::Write write;
  };
  std::optional<Call> here;
  std::shared_ptr<Call> queued;
  // A queued write outlives this function, so its Call is shared between the job and the closure
  // that answers. Otherwise it lives on this stack. From here on both cases use the same
  // reference.
  Call& call = later ? *(queued = std::make_shared<Call>()) : here.emplace();
  const Route& r = route->second;
  // A body of the usual shape needs no parse; every other is parsed whole.
  std::optional<DataChanges> changes = r.readChanges ? r.readChanges(body) : std::nullopt;
  // A blank body stands for an empty object, so operations without required members can be called
  // with no body. When readChanges has succeeded, request stays null and must not be used.
  if (!changes && body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    call.request = json::object();
  } else if (!changes) {
    call.request = ParseBounded(body);
    if (call.request.is_discarded()) {
      return ErrorReply(ErrorCode::InvalidRequest, "The request is not valid JSON or is nested too deeply");
    }
    if (!call.request.is_object()) return ErrorReply(ErrorCode::InvalidRequest, "The request must be a JSON object");
  }

  // The answer once the call is over: `error` is what it threw.
  auto finish = [&s, &r](Call& c, std::exception_ptr error, bool committed) -> ServiceReply {
    try {
      // Rethrowing lets the catch clauses sort the error by type, the specific ones ahead of
      // std::exception, which would swallow them. An ApiError's text goes to the client; the
      // details of database and unexpected errors are kept from it.
      if (error) std::rethrow_exception(error);
      if (!committed) throw DatabaseError("the write was not committed");
      // A spelled answer skips DataReply and its size check, so a spell function has to keep to
      // the answer limit itself, as GetUserData does.
      if (r.spell) return {200, std::move(c.spelled)};
      return DataReply(c.data, s.config.maxAnswerBytes);
    } catch (const ApiError& e) {
      return ErrorReply(e.code, e.what());
    } catch (const DatabaseError&) {
      return ErrorReply(ErrorCode::ServiceUnavailable, "The service is unavailable");
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception&) {
      return ErrorReply(ErrorCode::UnknownError, "Internal error");
    }
  };
  // For ExecuteCloudScript the request decides: onlyReads looks at it, and a script that writes
  // goes to the writer. Routes with read or spell and no onlyReads count as reading for any
  // request.
  const bool onlyReads = (r.read || r.spell) && (!r.onlyReads || r.onlyReads(call.request));
  auto reading = [&s, &r](Call& c, Database& from, const Caller& caller) {
    if (r.spell) {
      // The function adds its data between the opening and the closing brace. If it throws
      // halfway, the unfinished text stays in the Call and is not sent, because finish then
      // answers with the error.
      c.spelled = kDataOpening;
      r.spell(s, from, caller, c.request, c.spelled);
      c.spelled += '}';
    } else {
      c.data = r.read(s, from, caller, c.request);
    }
  };
  try {
    if (onlyReads && s.readers) {
      // Reads go beside the writer on a connection of their own; all of one request sees one state.
      auto reader = s.readers->Acquire();
      // Opened before the session is checked, so that the ticket and the data are judged by the
      // same state, even if a sign-out commits in between.
      Snapshot snapshot(*reader);
      Caller caller = s.RequireSession(*reader, sessionTicket);
      reading(call, *reader, caller);
    } else if (LetsGoOfTheWriter(operation)) {
      // The handler gets this lock and gives it up while it hashes. It has to come back with the
      // lock held, also when it throws, because its work after the hash is on the writer
      // connection.
      std::unique_lock lock(s.mutex);
      Caller caller;
      if (r.auth == Auth::Session) caller = s.RequireSession(s.db, sessionTicket);
      // The address becomes part of the keys for rate limits and failed logins, so its length is
      // bounded before it can be stored.
      caller.address = peer.substr(0, 64);
      if (onlyReads) {
        reading(call, s.db, caller);
      } else {
        call.data = r.run(s, caller, call.request, lock);
      }
    } else {
      // The checks that need no database run here and throw before the writer is asked for, so a
      // bad request takes no turn. For routes without a prepare step, write stays empty, and the
      // job goes by that.
      call.write = changes ? s.PrepareUserData(std::move(*changes)) : r.prepare ? r.prepare(s, call.request) : nullptr;
      // The ticket's digest is taken here, so that the writer's turn is spent on the database.
      if (r.auth == Auth::Session) call.ticketDigest = TicketDigest(sessionTicket);
      call.peer = peer.substr(0, 64);
      // Run on the writer in turn with the others that queue for it, and committed with them.
      auto job = [&s, &r, onlyReads, reading](Call& c) {
        std::unique_lock<FairMutex> held;  // the runner holds the lock; a job may not let go of it
        Caller caller;
        // Goes through the sessions the writer keeps in mind, so a run of calls from one player
        // need not query the table each time.
        if (r.auth == Auth::Session) caller = s.RequireSessionOnWriter(c.ticketDigest);
        caller.address = c.peer;
        if (c.write) {
          c.data = c.write(s, caller);
        } else if (onlyReads) {
          reading(c, s.db, caller);
        } else {
          c.data = r.run(s, caller, c.request, held);
        }
      };
      // Nothing handed over here may refer to this function's stack, since it returns before the
      // group ends. The job and finish refer to the Impl and to a route in the static table, and
      // the request data is kept alive by the shared Call.
      if (later) {
        // Answered from the thread that ran its group, once the group has ended.
        s.db.RunBatchedThen(
            s.mutex, [job, queued] { job(*queued); },
            [finish, queued, later = std::move(*later)](bool committed, std::exception_ptr error) {
              try {
                // A handler that finished is still answered with ServiceUnavailable if its group
                // did not commit, because its changes are then not stored.
                later(finish(*queued, error, committed));
              } catch (const std::bad_alloc&) {
                // Short of memory for the answer: an empty one, which the front answers as it can.
                later(ServiceReply{503, std::string()});
              }
            });
        return std::nullopt;
      }
      if (!s.db.RunBatched(s.mutex, [&] { job(call); })) throw DatabaseError("the write was not committed");
    }
    // Writes of the password operations join a group too, so their answer must wait as well. By
    // now the lock of that path has gone out of scope, so waiting does not hold up the writer.
    if (!s.db.AwaitCommit()) throw DatabaseError("the write was not committed");
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // The exception alone decides the answer here, so committed is passed as true to keep finish
    // from replacing it with a message about the commit.
    return finish(call, std::current_exception(), true);
  }
  return finish(call, nullptr, true);
}

// ---- helpers --------------------------------------------------------------------------------

std::optional<Account> Service::Impl::FindAccount(Database& from, const std::string& id) {
  // NULL columns come back as empty strings, so callers test for a guest with username.empty() and
  // do not tell NULL from empty.
  Statement q(from, "SELECT id, coalesce(username,''), coalesce(email,''), coalesce(display_name,''), "
                    "created_at FROM accounts WHERE id = ?1");
  q.Bind(1, id);
  if (!q.Step()) return std::nullopt;
  return Account{q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4)};
}

Caller Service::Impl::RequireSession(Database& from, std::string_view ticket) {
  return SessionOf(from, TicketDigest(ticket));
}

// The expiry is part of the query, so an expired ticket, an unknown one and one that was signed
// out all get the same answer.
Caller Service::Impl::SessionOf(Database& from, std::string digest) {
  Statement q(from, "SELECT account_id, expires FROM sessions WHERE ticket_hash = ?1 AND expires > ?2");
  q.Bind(1, digest).Bind(2, NowSeconds());
  if (!q.Step()) throw ApiError(ErrorCode::NotAuthenticated, "The session ticket is not valid");
  return {q.Text(0), std::move(digest), {}, q.Int(1)};
}

// Known sessions are used while a group is open, and they are dropped when ForeignCommits has
// moved, since another connection may have changed the table. Expiry is tested again on each use.
// Code in this class that ends sessions early must call EndingSessions before it deletes the rows,
// as UnlinkCustomID does.
Caller Service::Impl::RequireSessionOnWriter(const std::string& digest) {
  if (!db.GroupOpen()) return SessionOf(db, digest);
  if (db.ForeignCommits() != writerSessionsSince) {
    writerSessions.clear();
    writerSessionsSince = db.ForeignCommits();
  }
  if (auto known = writerSessions.find(digest); known != writerSessions.end() && known->second.expires > NowSeconds()) {
    return {known->second.account, digest, {}, known->second.expires};
  }
  Caller caller = SessionOf(db, digest);
  // Emptying the map bounds its memory and costs nothing but a query for each session at its next
  // use.
  if (writerSessions.size() >= kKnownSessions) writerSessions.clear();
  writerSessions[caller.ticketDigest] = {caller.id, caller.expires};
  return caller;
}

// Returns the ticket itself, which is not stored: the table gets the digest alone, so the ticket
// cannot be shown again later. Rows past their expiry are cleared at each new login, which keeps
// the table from growing without end.
std::string Service::Impl::OpenSession(const std::string& accountId) {
  std::string ticket = RandomHex(32);
  Statement(db, "DELETE FROM sessions WHERE expires <= ?1").Bind(1, NowSeconds()).Run();
  Statement(db, "INSERT INTO sessions(ticket_hash, account_id, expires) VALUES(?1, ?2, ?3)")
      .Bind(1, Digest(ticket))
      .Bind(2, accountId)
      .Bind(3, NowSeconds() + config.sessionLifetime.count())
      .Run();
  return ticket;
}

// Called inside the caller's transaction, so the account, its starting pearls and the custom id
// that opens it appear together or not at all.
std::string Service::Impl::CreateAccount() {
  std::string id;
  for (;;) {
    id = NewPlayerId();
    if (!FindAccount(id)) break;
  }
  Statement(db, "INSERT INTO accounts(id, created_at) VALUES(?1, ?2)").Bind(1, id).Bind(2, NowRoundTripUtc()).Run();
  Statement(db, "INSERT INTO currency(account_id, code, balance) VALUES(?1, 'PL', ?2)")
      .Bind(1, id)
      .Bind(2, config.initialPearls)
      .Run();
  return id;
}

// Empty both for an unknown account and for one without a display name.
std::string Service::Impl::DisplayNameOf(Database& from, const std::string& id) {
  Statement q(from, "SELECT coalesce(display_name,'') FROM accounts WHERE id = ?1");
  q.Bind(1, id);
  return q.Step() ? q.Text(0) : std::string();
}

std::optional<std::string> Service::Impl::ReadValue(Database& from, const std::string& accountId,
                                                   const std::string& key) {
  // Nullopt means the key is not there, which differs from a value stored as empty text.
  Statement q(from, "SELECT value FROM user_data WHERE account_id = ?1 AND key = ?2");
  q.Bind(1, accountId).Bind(2, key);
  if (!q.Step()) return std::nullopt;
  return q.Text(0);
}

namespace {
// Moves a player's sums by what a write changed.
void NoteUsage(Database& db, const std::string& accountId, const Service::Impl::DataChange& change) {
  // Adds the difference instead of counting again: a player at 3 keys and 100 bytes with a change
  // of 0 and -20 goes to 3 and 80. It must run in the same transaction as the change to user_data,
  // or the sums drift from the rows.
  if (change.keys == 0 && change.bytes == 0) return;
  Statement(db, "INSERT INTO data_usage(account_id, keys, bytes) VALUES(?1, ?2, ?3) ON CONFLICT(account_id) DO "
                "UPDATE SET keys = keys + excluded.keys, bytes = bytes + excluded.bytes")
      .Bind(1, accountId)
      .Bind(2, change.keys)
      .Bind(3, change.bytes)
      .Run();
}
}  // namespace

// Returns how far the player's sums moved, so that a caller with several writes can add them up
// for CheckUsage. Replacing hello by hey under the key a1 goes from 7 to 5 bytes: a change of 0
// keys and -2 bytes. Callers hold the transaction.
Service::Impl::DataChange Service::Impl::WriteValue(const std::string& accountId, const std::string& key,
                                                    const std::string& value, const std::string& at) {
  const auto bytes = static_cast<int64_t>(key.size() + value.size());
  DataChange change;
  // Most writes replace a key the player has; only a new one needs the insert.
  Statement known(db, "SELECT rowid, bytes FROM user_data WHERE account_id = ?1 AND key = ?2");
  if (known.Bind(1, accountId).Bind(2, key).Step()) {
    const int64_t row = known.Int(0);
    change.bytes = bytes - known.Int(1);
    // The row number and the old size have been read above, since they are gone after the reset.
    // The read is over before the same row is updated.
    known.Reset();
    Statement(db, "UPDATE user_data SET value = ?2, bytes = ?3, updated_at = ?4 WHERE rowid = ?1")
        .Bind(1, row)
        .BindUncopied(2, value)
        .Bind(3, bytes)
        .Bind(4, at)
        .Run();
  } else {
    Statement(db, "INSERT INTO user_data(account_id, key, bytes, updated_at, value) VALUES(?1, ?2, ?3, ?4, ?5)")
        .Bind(1, accountId)
        .Bind(2, key)
        .Bind(3, bytes)
        .Bind(4, at)
        .BindUncopied(5, value)
        .Run();
    change = {1, bytes};
  }
  NoteUsage(db, accountId, change);
  return change;
}

// RETURNING gives the size the row had, so no query is needed beforehand. Removing a key that is
// not there is not an error: the change stays zero, and NoteUsage then writes nothing.
Service::Impl::DataChange Service::Impl::DeleteValue(const std::string& accountId, const std::string& key) {
  Statement q(db, "DELETE FROM user_data WHERE account_id = ?1 AND key = ?2 RETURNING bytes");
  DataChange change;
  if (q.Bind(1, accountId).Bind(2, key).Step()) change = {-1, -q.Int(0)};
  q.Run();
  NoteUsage(db, accountId, change);
  return change;
}

Service::Impl::DataUsage Service::Impl::UsageOf(const std::string& accountId) {
  Statement q(db, "SELECT keys, bytes FROM data_usage WHERE account_id = ?1");
  if (!q.Bind(1, accountId).Step()) return {};
  return {q.Int(0), q.Int(1)};
}

// Runs after the writes and before the commit, so the sums already include them and a throw undoes
// them with the transaction. Each sum is tested only if it grew: a player who is over a lowered
// limit can still delete keys or store shorter values.
void Service::Impl::CheckUsage(const std::string& accountId, const DataChange& change) {
  if (change.keys <= 0 && change.bytes <= 0) return;
  DataUsage usage = UsageOf(accountId);
  if (change.keys > 0 && static_cast<size_t>(usage.keys) > config.maxKeysPerPlayer) {
    throw ApiError(ErrorCode::TooManyKeys, "Too many keys for one player");
  }
  if (change.bytes > 0 && static_cast<size_t>(usage.bytes) > config.maxBytesPerPlayer) {
    throw ApiError(ErrorCode::DataLimitExceeded, "Too much data for one player");
  }
}

// In LIKE an underscore stands for any character, and keys may contain one, hence the ESCAPE
// clause. A count gives one row even when nothing matches, so the result of Step needs no test.
int64_t Service::Impl::CountPrefix(const std::string& accountId, const std::string& prefix) {
  Statement q(db, "SELECT count(*) FROM user_data WHERE account_id = ?1 AND key LIKE ?2 ESCAPE '\\'");
  q.Bind(1, accountId).Bind(2, LikePrefix(prefix));
  q.Step();
  return q.Int(0);
}

// Three answers in one: nullopt when other is not in the owner's list, true for a pending entry,
// false for a friend. The list has a direction, so swapping the arguments asks a different
// question.
std::optional<bool> Service::Impl::FriendEntry(Database& from, const std::string& owner, const std::string& other) {
  Statement q(from, "SELECT pending FROM friends WHERE owner_id = ?1 AND friend_id = ?2");
  q.Bind(1, owner).Bind(2, other);
  if (!q.Step()) return std::nullopt;
  return q.Int(0) != 0;
}

// On an existing entry just pending changes and seq stays, so the friend keeps their place in the
// list. The counter moves on regardless; gaps do not matter, as seq serves for ordering.
void Service::Impl::SetFriendEntry(const std::string& owner, const std::string& other, bool pending) {
  Statement(db, "INSERT INTO friends(owner_id, friend_id, pending, seq) VALUES(?1, ?2, ?3, ?4) "
                "ON CONFLICT(owner_id, friend_id) DO UPDATE SET pending = excluded.pending")
      .Bind(1, owner)
      .Bind(2, other)
      .Bind(3, int64_t{pending ? 1 : 0})
      .Bind(4, ++sequence)
      .Run();
}

void Service::Impl::RemoveFriendEntry(const std::string& owner, const std::string& other) {
  Statement(db, "DELETE FROM friends WHERE owner_id = ?1 AND friend_id = ?2").Bind(1, owner).Bind(2, other).Run();
}

// Each side keeps its own entry, and both must exist and not be pending.
bool Service::Impl::MutualFriends(Database& from, const std::string& a, const std::string& b) {
  auto ab = FriendEntry(from, a, b);
  auto ba = FriendEntry(from, b, a);
  return ab && !*ab && ba && !*ba;
}

// A sliding window: old events go, the rest are counted, and a refused try is not recorded, so
// refusals do not prolong the wait. With limit 3, window 60 and events at 100, 130 and 150, a call
// at 155 is refused; at 160 the first one is dropped, two remain, and the call passes.
bool Service::Impl::WithinRate(const std::string& subject, const std::string& what, int limit, int64_t window) {
  int64_t now = NowSeconds();
  Statement(db, "DELETE FROM rate_events WHERE account_id = ?1 AND function = ?2 AND at <= ?3")
      .Bind(1, subject)
      .Bind(2, what)
      .Bind(3, now - window)
      .Run();
  Statement q(db, "SELECT count(*) FROM rate_events WHERE account_id = ?1 AND function = ?2");
  q.Bind(1, subject).Bind(2, what).Step();
  if (q.Int(0) >= limit) return false;
  Statement(db, "INSERT INTO rate_events(account_id, function, at) VALUES(?1, ?2, ?3)")
      .Bind(1, subject)
      .Bind(2, what)
      .Bind(3, now)
      .Run();
  return true;
}

// Throws ScriptError rather than ApiError: it is meant for server functions, which have their own
// way of reporting errors. The window is 60 seconds.
void Service::Impl::CheckRate(const std::string& caller, const std::string& function, int perMinute) {
  if (!WithinRate(caller, function, perMinute, 60)) throw ScriptError("Too many requests; try again later");
}

// Collects the uid and name of each entry in the save's decDataList whose name has a price in
// pearls. Entries of another shape are passed over without an error, since a save is the client's
// own text and need not hold any. Without configured prices the save is not even parsed.
std::vector<std::pair<std::string, std::string>> Service::Impl::PearlDecorationsIn(const std::string& save) const {
  std::vector<std::pair<std::string, std::string>> found;
  if (config.pearlDecorationPrices.empty()) return found;
  json record = ParseBounded(save);
  auto list = record.is_object() ? record.find("decDataList") : record.end();
  if (!record.is_object() || list == record.end() || !list->is_array()) return found;
  for (const auto& entry : *list) {
    if (!entry.is_object()) continue;
    auto uid = entry.find("Key");
    auto value = entry.find("Value");
    if (uid == entry.end() || !uid->is_string() || value == entry.end() || !value->is_object()) continue;
    auto name = value->find("DecName");
    if (name == value->end() || !name->is_string()) continue;
    const auto& text = uid->get_ref<const std::string&>();
    if (text.empty() || text.size() > 64 || !config.pearlDecorationPrices.count(name->get<std::string>())) continue;
    found.emplace_back(text, name->get<std::string>());
  }
  return found;
}

void Service::Impl::RecordPearlDecorations(const std::string& caller,
                                           const std::vector<std::pair<std::string, std::string>>& placed) {
  for (const auto& [uid, name] : placed) {
    // The first name seen for a uid stands: a later save cannot turn it into a dearer decoration.
    Statement(db, "INSERT OR IGNORE INTO pearl_decorations(account_id, uid, name) VALUES(?1, ?2, ?3)")
        .Bind(1, caller)
        .Bind(2, uid)
        .Bind(3, name)
        .Run();
  }
}

// ---- accounts -------------------------------------------------------------------------------

namespace {
// Requests without a TitleId are accepted, and an empty titleId in the configuration turns the
// check off.
void CheckTitle(const ServiceConfig& config, const json& req) {
  auto title = OptString(req, "TitleId");
  if (!config.titleId.empty() && title && *title != config.titleId) {
    throw ApiError(ErrorCode::InvalidTitleId, "Unknown title");
  }
}

json LoginAnswer(const std::string& id, const std::string& ticket, bool created) {
  return {{"PlayFabId", id}, {"SessionTicket", ticket}, {"NewlyCreated", created},
          {"LastLoginTime", NowRoundTripUtc()}};
}
}  // namespace

// The custom id alone is the key to the account, so its digest is stored and not the id. Lookup,
// creation and the new session share one transaction. If the id is unknown and CreateAccount is
// not set, nothing is written.
json Service::Impl::LoginWithCustomID(const Caller& from, const json& req) {
  CheckTitle(config, req);
  std::string customId = NeedString(req, "CustomId");
  if (customId.size() > 100) throw ApiError(ErrorCode::InvalidParams, "CustomId is too long");
  bool create = req.value("CreateAccount", false);
  std::string idHash = Digest("custom:" + customId);

  Transaction tx(db);
  Statement q(db, "SELECT account_id FROM custom_ids WHERE id_hash = ?1");
  q.Bind(1, idHash);
  std::string account;
  bool created = false;
  if (q.Step()) {
    account = q.Text(0);
  } else {
    if (!create) throw ApiError(ErrorCode::AccountNotFound, "User not found");
    // Only creating accounts is limited; a login with a known id does not get here. The address:
    // prefix keeps addresses apart from account ids, which share the same column in rate_events.
    if (!from.address.empty() &&
        !WithinRate("address:" + from.address, "NewAccount", config.newAccountsPerAddressPerHour, 3600)) {
      throw ApiError(ErrorCode::TooManyAttempts, "Too many new accounts from this address; try again later");
    }
    account = CreateAccount();
    Statement(db, "INSERT INTO custom_ids(id_hash, account_id) VALUES(?1, ?2)").Bind(1, idHash).Bind(2, account).Run();
    created = true;
  }
  std::string ticket = OpenSession(account);
  tx.Commit();
  return LoginAnswer(account, ticket, created);
}

namespace {
// All three are in seconds: a count is forgotten after a day without failures, the first wait is
// half a minute, and doubling stops at 15 minutes.
constexpr int64_t kLoginFailuresForgottenAfter = 24 * 3600;
constexpr int64_t kFirstLoginWait = 30;
constexpr int64_t kLongestLoginWait = 15 * 60;
}  // namespace

// Waits double with each failure past the free ones. With 5 free failures, the fifth brings 30 s,
// the sixth 60 s, the ninth 480 s, and the tenth would bring 960 s but is held at 900. A subject
// without a row, or with a row older than a day, passes.
void Service::Impl::CheckLoginAllowed(const std::string& subject, int freeFailures) {
  Statement q(db, "SELECT failures, last_at FROM login_failures WHERE subject = ?1");
  if (!q.Bind(1, subject).Step()) return;
  int64_t failures = q.Int(0), last = q.Int(1), now = NowSeconds();
  if (now - last >= kLoginFailuresForgottenAfter || failures < freeFailures) return;
  // The shift is held at 10, so that a large count cannot overflow it; the longest wait is reached
  // well before that.
  int64_t over = std::min<int64_t>(failures - freeFailures, 10);
  int64_t wait = std::min<int64_t>(kFirstLoginWait << over, kLongestLoginWait);
  if (now - last < wait) {
    throw ApiError(ErrorCode::TooManyAttempts, "Too many failed logins; try again in " + std::to_string(wait) + " s");
  }
}

// After a quiet day the count starts again at 1. In an SQLite UPDATE the right-hand sides see the
// old row, so the CASE compares with the previous last_at, though the same statement sets it.
void Service::Impl::RecordLoginFailure(const std::string& subject) {
  int64_t now = NowSeconds();
  Statement(db, "INSERT INTO login_failures(subject, failures, last_at) VALUES(?1, 1, ?2) ON CONFLICT(subject) DO "
                "UPDATE SET failures = CASE WHEN ?2 - last_at >= ?3 THEN 1 ELSE failures + 1 END, last_at = ?2")
      .Bind(1, subject)
      .Bind(2, now)
      .Bind(3, kLoginFailuresForgottenAfter)
      .Run();
}

// Works in two turns with the lock. The first looks up the account and refuses tries that must
// wait, then the password is verified unlocked, and the second turn records the failure or opens
// the session. Nothing read in the first turn may be taken as current in the second.
json Service::Impl::LoginWithPassword(const Caller& from, const json& req, bool byEmail,
                                      std::unique_lock<FairMutex>& lock) {
  CheckTitle(config, req);
  std::string name = NeedString(req, byEmail ? "Email" : "Username");
  std::string password = NeedString(req, "Password");
  // Oversized input is refused before any query or hash, in the same words as a wrong password.
  if (name.size() > 254 || password.size() > 128) {
    throw ApiError(ErrorCode::InvalidUsernameOrPassword, "Invalid username or password");
  }
  Statement q(db, byEmail ? "SELECT id, coalesce(pw_hash,'') FROM accounts WHERE email = ?1"
                          : "SELECT id, coalesce(pw_hash,'') FROM accounts WHERE username = ?1");
  q.Bind(1, name);
  std::string account, hash;
  if (q.Step()) {
    account = q.Text(0);
    hash = q.Text(1);
  }
  // Guessing is slowed per account (an unknown name counts as its own) and address together, per
  // address, and per account from everywhere; a refused try costs no hash, so it costs the server
  // nothing. A stranger's guesses meet only the first two, so the owner's own address gets in.
  std::string lowered = name;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Lookups ignore case, so an unknown name is lowered to keep Bob and bob from having separate
  // counts. ResetPassword clears the counts of an account by the range that starts at this subject
  // followed by @, so the form of the pair below must not change without it.
  const std::string subject = account.empty() ? "name:" + lowered : "account:" + account;
  const std::string pair = subject + "@" + from.address;
  const std::string address = from.address.empty() ? std::string() : "address:" + from.address;
  CheckLoginAllowed(pair, config.freeLoginFailuresPerAccountAndAddress);
  if (!address.empty()) CheckLoginAllowed(address, config.freeLoginFailuresPerAddress);
  CheckLoginAllowed(subject, config.freeLoginFailuresPerAccount);
  // The slow hash runs without the lock so other players are not held up.
  lock.unlock();
  bool ok = false;
  try {
    // A hash is checked even when there is none to check, against the dummy, so the time taken
    // does not show whether the name exists. The last condition keeps a match with the dummy from
    // ever counting as a login. DummyHash is called inside the slot, because its first call hashes
    // as well.
    ok = WithPasswordSlot([&] {
           const std::string& dummy = DummyHash();
           return VerifyPassword(password, hash.empty() ? dummy : hash);
         }) &&
         !hash.empty();
  } catch (...) {
    // The caller gave the lock held and gets it back held, on this way out too.
    lock.lock();
    throw;
  }
  lock.lock();
  // Others had the writer during the hash, so the account is looked up again before it gets a
  // session.
  if (ok && !FindAccount(account)) ok = false;
  if (!ok) {
    // Committed before the throw; if the exception left with the transaction open, the failures
    // would be undone and no wait would ever build up.
    Transaction tx(db);
    RecordLoginFailure(pair);
    if (!address.empty()) RecordLoginFailure(address);
    RecordLoginFailure(subject);
    tx.Commit();
    throw ApiError(ErrorCode::InvalidUsernameOrPassword, "Invalid username or password");
  }
  Transaction tx(db);
  // The owner's way in from here is clear again; what others tried still counts.
  Statement(db, "DELETE FROM login_failures WHERE subject = ?1").Bind(1, pair).Run();
  std::string ticket = OpenSession(account);
  tx.Commit();
  return LoginAnswer(account, ticket, false);
}

// Gives a guest account its first username, e-mail address and password; an account that already
// has a username is refused. Like the password login, it hashes without the lock and so has to
// check again afterwards.
json Service::Impl::AddUsernamePassword(const std::string& caller, const json& req,
                                        std::unique_lock<FairMutex>& lock) {
  std::string username = NeedString(req, "Username");
  std::string email = NeedString(req, "Email");
  std::string password = NeedString(req, "Password");
  if (!ValidUsername(username)) {
    throw ApiError(ErrorCode::InvalidUsername, "The username must be 3 to 24 letters or digits");
  }
  if (!ValidEmail(email)) throw ApiError(ErrorCode::InvalidEmailAddress, "The e-mail address is not valid");
  // The limits count bytes, so a letter outside ASCII counts as more than one.
  if (password.size() < 6 || password.size() > 128) {
    throw ApiError(ErrorCode::InvalidPassword, "The password must be 6 to 128 characters");
  }
  auto checkFree = [&] {
    auto account = FindAccount(caller);
    if (!account) throw ApiError(ErrorCode::AccountNotFound, "User not found");
    if (!account->username.empty()) {
      throw ApiError(ErrorCode::AccountAlreadyHasUsername, "The account already has a username");
    }
    Statement u(db, "SELECT 1 FROM accounts WHERE username = ?1");
    if (u.Bind(1, username).Step()) throw ApiError(ErrorCode::UsernameNotAvailable, "Username not available");
    Statement e(db, "SELECT 1 FROM accounts WHERE email = ?1");
    if (e.Bind(1, email).Step()) throw ApiError(ErrorCode::EmailAddressNotAvailable, "Email address not available");
  };
  // This first check spares the slow hash when the request is bound to be refused.
  checkFree();
  lock.unlock();
  std::string hash;
  try {
    hash = WithPasswordSlot([&] { return HashPassword(password, config.passwordCost); });
  } catch (...) {
    lock.lock();
    throw;
  }
  lock.lock();
  Transaction tx(db);
  checkFree();  // another request may have taken the name while the hash ran
  Statement(db, "UPDATE accounts SET username = ?1, email = ?2, pw_hash = ?3 WHERE id = ?4")
      .Bind(1, username)
      .Bind(2, email)
      .Bind(3, hash)
      .Bind(4, caller)
      .Run();
  tx.Commit();
  return {{"Username", username}};
}

json Service::Impl::UpdateUserTitleDisplayName(const std::string& caller, const json& req) {
  std::string name = NeedString(req, "DisplayName");
  if (!ValidShownName(name, 3, 25)) {
    throw ApiError(ErrorCode::InvalidDisplayName, "The display name must be 3 to 25 plain characters");
  }
  // Taken when another's name is the same, or only looks the same.
  const std::string key = LookAlikeKey(name);
  Transaction tx(db);
  // The index on display_key is not unique, so this query, in one transaction with the update, is
  // what keeps look-alike names apart. Leaving out the caller's own row lets a player change just
  // the case of their name.
  Statement taken(db, "SELECT 1 FROM accounts WHERE (display_name = ?1 OR display_key = ?2) AND id <> ?3");
  if (taken.Bind(1, name).Bind(2, key).Bind(3, caller).Step()) {
    throw ApiError(ErrorCode::NameNotAvailable, "Name not available");
  }
  Statement(db, "UPDATE accounts SET display_name = ?1, display_key = ?2 WHERE id = ?3")
      .Bind(1, name)
      .Bind(2, key)
      .Bind(3, caller)
      .Run();
  tx.Commit();
  return {{"DisplayName", name}};
}

// Stores a one-time token and a mail that carries it, and answers with an empty object whether or
// not a mail was made. A client thus sees a difference for a malformed address and for too many
// asks from its own address, but not for whether the account exists.
json Service::Impl::SendAccountRecoveryEmail(const Caller& from, const json& req) {
  CheckTitle(config, req);
  std::string email = NeedString(req, "Email");
  if (!ValidEmail(email)) throw ApiError(ErrorCode::InvalidEmailAddress, "The e-mail address is not valid");
  // Every ask counts against its client address, for known and unknown e-mail addresses alike.
  if (!from.address.empty() &&
      !WithinRate("address:" + from.address, "RecoveryMail", config.recoveryMailsPerAddressPerHour, 3600)) {
    throw ApiError(ErrorCode::TooManyAttempts, "Too many recovery mails asked for; try again later");
  }
  Statement q(db, "SELECT id FROM accounts WHERE email = ?1 AND pw_hash IS NOT NULL");
  q.Bind(1, email);
  // Known and unknown addresses get the same answer, so the call tells nobody who has an account;
  // past an account's own limit nothing more is sent, and the answer is the same again.
  std::string account = q.Step() ? q.Text(0) : std::string();
  // The id has been copied out, so the read can end before the same connection starts to write.
  q.Reset();
  if (!account.empty() && WithinRate(account, "RecoveryMail", config.recoveryMailsPerAccountPerHour, 3600)) {
    // The table gets the token's digest; the token itself goes out in the mail's text.
    // ResetPassword takes the digest of what it is given and compares that.
    std::string token = RandomHex(24);
    Transaction tx(db);
    Statement(db, "INSERT INTO recovery_tokens(token_hash, account_id, expires) VALUES(?1, ?2, ?3)")
        .Bind(1, Digest(token))
        .Bind(2, account)
        .Bind(3, NowSeconds() + config.recoveryTokenLifetime.count())
        .Run();
    const std::string body = "A password reset was asked for your account. Recovery token: " + token;
    const std::string created = NowRoundTripUtc();
    Statement(db, "INSERT INTO outbox(to_email, body, created_at) VALUES(?1, ?2, ?3)")
        .Bind(1, email)
        .Bind(2, body)
        .Bind(3, created)
        .Run();
    if (!config.outboxFolder.empty()) {
      // Holds the id of the mail just inserted, provided no other insert on this connection comes
      // in between.
      Statement rowid(db, "SELECT last_insert_rowid()");
      rowid.Step();
      const int64_t id = rowid.Int(0);
      // The file is written after the commit, so no mail goes out for a token that was not stored.
      // Everything is captured by value, because this function may have returned by then.
      db.AfterCommit([folder = config.outboxFolder, id, email, body, created] {
        DeliverMail(folder, id,
                    "To: " + email + "\nDate: " + created + "\nSubject: Reset your password\n\n" + body + "\n");
      });
    }
    tx.Commit();
  }
  return json::object();
}

json Service::Impl::UnlinkCustomID(const Caller& caller, const json& req) {
  auto account = FindAccount(caller);
  if (!account) throw ApiError(ErrorCode::AccountNotFound, "User not found");
  // A guest's device id is its only way in: unlinking it would lose the account for good.
  if (account->username.empty()) {
    throw ApiError(ErrorCode::InvalidParams, "The account has no other login; add a username and password first");
  }
  auto customId = OptString(req, "CustomId");
  Transaction tx(db);
  // With a CustomId, that one id is unlinked, and only if it belongs to the caller; an id that is
  // not theirs deletes nothing and gives no error. Without it, all of the account's ids go.
  if (customId) {
    Statement(db, "DELETE FROM custom_ids WHERE id_hash = ?1 AND account_id = ?2")
        .Bind(1, Digest("custom:" + *customId))
        .Bind(2, caller.id)
        .Run();
  } else {
    Statement(db, "DELETE FROM custom_ids WHERE account_id = ?1").Bind(1, caller.id).Run();
  }
  // Tickets the device id gave must not outlive it; the caller's own (a password login) stays.
  EndingSessions();
  Statement(db, "DELETE FROM sessions WHERE account_id = ?1 AND ticket_hash <> ?2")
      .Bind(1, caller.id)
      .Bind(2, caller.ticketDigest)
      .Run();
  tx.Commit();
  return json::object();
}

json Service::Impl::SignOut(const Caller& caller, const json&) {
  // Ends the session of this ticket alone; the player's other sessions stay open.
  EndingSessions();
  Statement(db, "DELETE FROM sessions WHERE ticket_hash = ?1").Bind(1, caller.ticketDigest).Run();
  return json::object();
}

// Looks up by id first, then display name, then the caller's own e-mail or username; with none of
// them given, the caller is the target. Any account found by id or name shows its public part, and
// the username, e-mail and PrivateInfo are added when it is the caller's own.
json Service::Impl::GetAccountInfo(const std::string& caller, const json& req) {
  auto byId = OptString(req, "PlayFabId");
  auto byEmail = OptString(req, "Email");
  auto byName = OptString(req, "TitleDisplayName");
  auto byUsername = OptString(req, "Username");
  std::string target = caller;
  const char* missing = "User not found";
  if (byId) {
    target = *byId;
  } else if (byName) {
    // BINARY overrides the column's NOCASE, so a display name is found just in its exact spelling,
    // though uniqueness ignores case.
    Statement q(db, "SELECT id FROM accounts WHERE display_name = ?1 COLLATE BINARY");
    target = q.Bind(1, *byName).Step() ? q.Text(0) : std::string();
  } else if (byEmail || byUsername) {
    // Only the caller's own address or username is answered: looking up others would disclose
    // who has an account and their login names.
    auto self = FindAccount(caller);
    bool own = self && ((byEmail && !self->email.empty() && strcasecmp(self->email.c_str(), byEmail->c_str()) == 0) ||
                        (byUsername && !self->username.empty() &&
                         strcasecmp(self->username.c_str(), byUsername->c_str()) == 0));
    // An empty target leads to the not-found error below, so another player's address and an
    // address nobody has are answered alike.
    if (!own) target.clear();
    missing = "Account not found";
  }
  auto account = target.empty() ? std::nullopt : FindAccount(target);
  if (!account) throw ApiError(ErrorCode::AccountNotFound, missing);

  json title = {{"Created", account->created}};
  if (!account->displayName.empty()) title["DisplayName"] = account->displayName;
  json info = {{"PlayFabId", account->id}, {"TitleInfo", title}};
  if (account->id == caller) {
    info["Created"] = account->created;
    if (!account->username.empty()) info["Username"] = account->username;
    json priv = json::object();
    if (!account->email.empty()) priv["Email"] = account->email;
    info["PrivateInfo"] = priv;
  }
  return {{"AccountInfo", info}};
}

// ---- currency -------------------------------------------------------------------------------

json Service::Impl::GetUserInventory(const std::string& caller, const json&) {
  Statement q(db, "SELECT code, balance FROM currency WHERE account_id = ?1");
  q.Bind(1, caller);
  // Starts from zero pearls, so PL is in the answer even for an account without a currency row.
  // Rows found then replace or add to it.
  json currencies = {{"PL", 0}};
  while (q.Step()) currencies[q.Text(0)] = q.Int(1);
  return {{"Inventory", json::array()}, {"VirtualCurrency", currencies}, {"VirtualCurrencyRechargeTimes", json::object()}};
}

// Changes the balance and returns the new one, in one transaction with whatever alongside does: if
// alongside throws, the payment is undone too. Amounts go from 1 to 1,000,000 in both directions,
// so a negative amount cannot turn a spend into a gain.
json Service::Impl::ModifyCurrency(const std::string& caller, const json& req, bool add,
                                   const std::function<void()>& alongside) {
  std::string code = NeedString(req, "VirtualCurrency");
  if (code != "PL") throw ApiError(ErrorCode::InvalidParams, "Unknown virtual currency");
  auto amount = OptInt(req, "Amount");
  constexpr int64_t kMaxAmount = 1'000'000;
  constexpr int64_t kMaxBalance = 2'000'000'000;
  if (!amount || *amount <= 0 || *amount > kMaxAmount) {
    throw ApiError(ErrorCode::InvalidParams, "Amount must be between 1 and 1000000");
  }
  Transaction tx(db);
  // Makes sure there is a row to update. After this, an update that changes nothing can only mean
  // that its condition on the balance failed, which is how both branches below read Changes().
  Statement(db, "INSERT OR IGNORE INTO currency(account_id, code, balance) VALUES(?1, 'PL', ?2)")
      .Bind(1, caller)
      .Bind(2, config.initialPearls)
      .Run();
  if (add) {
    Statement(db, "UPDATE currency SET balance = balance + ?1 WHERE account_id = ?2 AND code = 'PL' AND "
                  "balance + ?1 <= ?3")
        .Bind(1, *amount)
        .Bind(2, caller)
        .Bind(3, kMaxBalance)
        .Run();
    if (db.Changes() == 0) throw ApiError(ErrorCode::InvalidParams, "The balance would be too large");
  } else {
    // The test and the change are one statement: with a balance of 50 and an amount of 80, the
    // WHERE clause matches no row, nothing is taken, and the balance cannot go below zero.
    Statement(db, "UPDATE currency SET balance = balance - ?1 WHERE account_id = ?2 AND code = 'PL' AND balance >= ?1")
        .Bind(1, *amount)
        .Bind(2, caller)
        .Run();
    if (db.Changes() == 0) throw ApiError(ErrorCode::InsufficientFunds, "Insufficient funds");
    // Refunds of sold pearl decorations are bounded by what was spent.
    Statement(db, "INSERT INTO pearl_ledger(account_id, spent, refunded) VALUES(?1, ?2, 0) "
                  "ON CONFLICT(account_id) DO UPDATE SET spent = spent + excluded.spent")
        .Bind(1, caller)
        .Bind(2, *amount)
        .Run();
  }
  Statement q(db, "SELECT balance FROM currency WHERE account_id = ?1 AND code = 'PL'");
  q.Bind(1, caller).Step();
  int64_t balance = q.Int(0);
  if (alongside) alongside();
  tx.Commit();
  return {{"PlayFabId", caller}, {"VirtualCurrency", "PL"}, {"BalanceChange", add ? *amount : -*amount},
          {"Balance", balance}};
}

json Service::Impl::SubtractCurrency(const std::string& caller, const json& req) {
  // A spend may name what it buys (a pearl decoration, at its price): the purchase is recorded
  // with it, and only a recorded purchase is refunded when sold.
  auto item = OptString(req, "ItemId");
  if (!item) return ModifyCurrency(caller, req, false);
  auto price = config.pearlDecorationPrices.find(*item);
  if (price == config.pearlDecorationPrices.end()) throw ApiError(ErrorCode::InvalidParams, "Unknown item");
  // A missing Amount is an empty optional, which is unequal to any price, so it is refused like a
  // wrong one. The price comes from the configuration, and the client merely has to agree with it.
  if (OptInt(req, "Amount") != price->second) {
    throw ApiError(ErrorCode::InvalidParams, "The item costs " + std::to_string(price->second) + " pearls");
  }
  // The purchase is counted inside the payment's transaction, after the balance was found
  // sufficient. Capturing by reference works because ModifyCurrency calls this before it returns.
  return ModifyCurrency(caller, req, false, [&] {
    Statement(db,
              "INSERT INTO pearl_purchases(account_id, name, bought, sold) VALUES(?1, ?2, 1, 0) "
              "ON CONFLICT(account_id, name) DO UPDATE SET bought = bought + 1")
        .Bind(1, caller)
        .Bind(2, *item)
        .Run();
  });
}

// ---- user data ------------------------------------------------------------------------------

void Service::Impl::GetUserData(Database& from, const std::string& caller, const json& req, std::string& out) {
  auto target = OptString(req, "PlayFabId");
  if (target && *target != caller) {
    throw ApiError(ErrorCode::NotAuthorized, "Reading another player's data is not allowed");
  }
  // No Keys, a null and an empty list all mean every key.
  std::set<std::string, std::less<>> keys;
  if (auto it = req.find("Keys"); it != req.end() && !it->is_null()) {
    if (!it->is_array()) throw ApiError(ErrorCode::InvalidParams, "Keys must be a list");
    for (const auto& k : *it) {
      if (!k.is_string()) throw ApiError(ErrorCode::InvalidParams, "Keys must be strings");
      keys.insert(k.get<std::string>());
    }
  }
  const size_t start = out.size();
  if (keys.empty()) {
    // Room for what is stored, so that the text is not moved as it grows.
    Statement usage(from, "SELECT keys, bytes FROM data_usage WHERE account_id = ?1");
    if (usage.Bind(1, caller).Step()) {
      // An estimate of the stored bytes plus 96 for each key's surrounding text: 2 keys with 500
      // bytes give 692. It just sets the capacity, so a low guess costs a move and no error, and
      // it is capped so that no more than the answer limit is set aside.
      auto guess = static_cast<size_t>(std::max<int64_t>(0, usage.Int(1) + 96 * usage.Int(0)));
      out.reserve(start + std::min(guess, config.maxAnswerBytes) + 64);
    }
  }
  // The player's rows are all read, and the loop picks out those asked for. A key that does not
  // exist is simply absent from the answer.
  Statement q(from, "SELECT key, updated_at, value FROM user_data WHERE account_id = ?1 ORDER BY key");
  q.Bind(1, caller);
  out += R"({"Data":{)";
  bool first = true;
  while (q.Step()) {
    std::string_view key = q.View(0);
    if (!keys.empty() && keys.find(key) == keys.end()) continue;
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, key);
    out += R"(:{"Value":)";
    AppendJsonString(out, q.View(2));
    out += R"(,"LastUpdated":)";
    AppendJsonString(out, q.View(1));
    out += R"(,"Permission":"Private"})";
    // Tested after each entry, so an answer that is too large stops early instead of being built
    // in full. Only what was added here is counted, not the opening that was already in the text.
    if (out.size() - start > config.maxAnswerBytes) {
      throw ApiError(ErrorCode::AnswerTooLarge, "The player's data is too large to send at once; ask for fewer keys");
    }
  }
  out += R"(},"DataVersion":0})";
}

// The long way round for bodies ReadDataChanges gave up on. It must give the same list for the
// same request: Data sorted by key, as nlohmann::json keeps object members, null meaning removal,
// and the entries of KeysToRemove last.
Service::Impl::Write Service::Impl::PrepareUserData(const json& req) const {
  DataChanges changes;
  if (auto it = req.find("Data"); it != req.end() && !it->is_null()) {
    if (!it->is_object()) throw ApiError(ErrorCode::InvalidParams, "Data must be an object");
    for (const auto& [key, value] : it->items()) {
      if (value.is_null()) {
        changes.emplace_back(key, std::nullopt);
      } else if (value.is_string()) {
        changes.emplace_back(key, value.get<std::string>());
      } else {
        throw ApiError(ErrorCode::InvalidParams, "Data values must be text or null");
      }
    }
  }
  if (auto it = req.find("KeysToRemove"); it != req.end() && !it->is_null()) {
    if (!it->is_array()) throw ApiError(ErrorCode::InvalidParams, "KeysToRemove must be a list");
    for (const auto& k : *it) {
      if (!k.is_string()) throw ApiError(ErrorCode::InvalidParams, "KeysToRemove must hold text");
      changes.emplace_back(k.get<std::string>(), std::nullopt);
    }
  }
  return PrepareUserData(std::move(changes));
}

// Does every check that needs no database, on the calling thread, and returns the part that does.
// One bad entry refuses the whole update before anything is written. Removals count towards
// maxKeysPerUpdate as well.
Service::Impl::Write Service::Impl::PrepareUserData(DataChanges changes) const {
  if (changes.empty()) throw ApiError(ErrorCode::InvalidParams, "Nothing to update");
  if (changes.size() > config.maxKeysPerUpdate) throw ApiError(ErrorCode::TooManyKeys, "Too many keys in one update");
  std::vector<std::pair<std::string, std::string>> decorations;
  for (const auto& [key, value] : changes) {
    if (!ValidKey(key)) throw ApiError(ErrorCode::InvalidParams, "Invalid key");
    if (value && IsServerWritten(key)) throw ApiError(ErrorCode::ReservedKey, "Key " + key + " is written by the server only");
    if (value && value->size() > config.maxValueBytes) throw ApiError(ErrorCode::DataValueTooLarge, "Value too large");
    // Values are read back as JSON by the server functions and by other players' games.
    if (value && !NestingWithin(*value)) throw ApiError(ErrorCode::InvalidParams, "Value nested too deeply");
    // Priced decorations are picked out of the save here, since parsing a save can take time that
    // should not be spent on the writer.
    if (value && key == kSaveKey) decorations = PearlDecorationsIn(*value);
  }
  // The closure owns its changes and decorations, because it may run after the request's text is
  // gone. The time is taken once, so every key of an update bears the same LastUpdated.
  return [changes = std::move(changes), decorations = std::move(decorations), at = NowRoundTripUtc()](
             Impl& s, const Caller& caller) -> json {
    // All changes go through together or not at all. CheckUsage comes last because it reads sums
    // that the writes before it have already moved; on a throw the transaction is left without a
    // commit.
    Transaction tx(s.db);
    DataChange change;
    for (const auto& [key, value] : changes) change += value ? s.WriteValue(caller, key, *value, at) : s.DeleteValue(caller, key);
    s.RecordPearlDecorations(caller, decorations);
    s.CheckUsage(caller, change);
    tx.Commit();
    return {{"DataVersion", 0}};
  };
}

// ---- statistics and leaderboards ------------------------------------------------------------

json Service::Impl::UpdatePlayerStatistics(const std::string& caller, const json& req) {
  auto it = req.find("Statistics");
  if (it == req.end() || !it->is_array() || it->empty() || it->size() > 25) {
    throw ApiError(ErrorCode::InvalidParams, "Statistics must be a list of 1 to 25 updates");
  }
  // All updates are checked and collected before the transaction opens, so a single bad one
  // refuses the request and stores nothing.
  std::vector<std::pair<std::string, int64_t>> updates;
  for (const auto& u : *it) {
    if (!u.is_object()) throw ApiError(ErrorCode::InvalidParams, "A statistic update must be an object");
    std::string name = NeedString(u, "StatisticName");
    if (!KnownStatistics().count(name)) throw ApiError(ErrorCode::UnknownStatistic, "Unknown statistic " + name);
    auto value = OptInt(u, "Value");
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
      throw ApiError(ErrorCode::InvalidParams, "Value must be a 32-bit integer");
    }
    if (auto bounds = config.statisticBounds.find(name); bounds != config.statisticBounds.end()) {
      if (*value < bounds->second.min || *value > bounds->second.max) {
        throw ApiError(ErrorCode::InvalidParams, name + " cannot be " + std::to_string(*value));
      }
    }
    updates.emplace_back(name, *value);
  }
  Transaction tx(db);
  // Copies each pair, so that value can be replaced below without touching the list.
  for (auto [name, value] : updates) {
    if (name == "Pearls") {
      // The balance is kept here: the statistic shows it, not the figure the client sent.
      Statement balance(db, "SELECT balance FROM currency WHERE account_id = ?1 AND code = 'PL'");
      value = balance.Bind(1, caller).Step() ? balance.Int(0) : 0;
    }
    // Scores keep each player's best; a late, lower submission never replaces it.
    const char* sql = IsBestOfStatistic(name)
                          ? "INSERT INTO statistics(account_id, name, value, seq) VALUES(?1, ?2, ?3, ?4) "
                            "ON CONFLICT(account_id, name) DO UPDATE SET value = excluded.value, seq = excluded.seq "
                            "WHERE excluded.value > statistics.value"
                          : "INSERT INTO statistics(account_id, name, value, seq) VALUES(?1, ?2, ?3, ?4) "
                            "ON CONFLICT(account_id, name) DO UPDATE SET value = excluded.value, seq = excluded.seq";
    // The old entry is read before it is overwritten, since the board in memory needs it to find
    // what to move. An empty was means the player is new on this board.
    Statement exists(db, "SELECT value, seq FROM statistics WHERE account_id = ?1 AND name = ?2");
    std::optional<RankKey> was;
    if (exists.Bind(1, caller).Bind(2, name).Step()) was = RankKey{exists.Int(0), exists.Int(1)};
    Statement(db, sql).Bind(1, caller).Bind(2, name).Bind(3, value).Bind(4, ++sequence).Run();
    if (db.Changes() == 0) continue;  // a lower score than the best kept
    // Waits for the commit, so a write that is undone does not move anything in memory. The values
    // are captured as they are now, because sequence goes on counting: a best of 500 at seq 7
    // beaten by 600 at seq 41 moves from {500, 7} to {600, 41}.
    db.AfterCommit([this, name, was, now = RankKey{value, sequence}] {
      try {
        boards.Move(name, was, now);
      } catch (const std::exception& e) {
        // Only the rank shown is off, until the next start reads the boards again.
        std::fprintf(stderr, "leaderboard %s not updated: %s\n", name.c_str(), e.what());
      }
    });
  }
  tx.Commit();
  return json::object();
}

// One handler for three boards, chosen by the kind the route passes: 0 is a page of the whole
// board, 1 the rows around the caller, 2 the caller and their friends. StartPosition has no effect
// on kind 1. Positions start at 0.
json Service::Impl::GetLeaderboard(Database& from, const std::string& caller, const json& req, int kind) {
  std::string name = NeedString(req, "StatisticName");
  if (!KnownStatistics().count(name)) throw ApiError(ErrorCode::UnknownStatistic, "Unknown statistic " + name);
  int64_t max = OptInt(req, "MaxResultsCount").value_or(10);
  int64_t start = OptInt(req, "StartPosition").value_or(0);
  if (max < 1 || max > 100 || start < 0) throw ApiError(ErrorCode::InvalidParams, "MaxResultsCount must be 1 to 100");
  bool showName = false;
  if (auto pc = req.find("ProfileConstraints"); pc != req.end() && pc->is_object()) {
    showName = pc->value("ShowDisplayName", false);
  }

  // Board order: the higher value first, then who reached it first (seq), then the id.
  struct Row {
    std::string id, name;
    int64_t value, seq;
  };
  auto before = [](const Row& a, const Row& b) {
    // The values are swapped between the two sides, so the larger one sorts first while seq and id
    // sort upwards. Value 90 at seq 5 against value 80 at seq 3 compares 80 with 90, which puts
    // the 90 first. The SQL orderings below must say the same.
    return std::tie(b.value, a.seq, a.id) < std::tie(a.value, b.seq, b.id);
  };
  auto entry = [&](const Row& r, int64_t position) {
    json e = {{"PlayFabId", r.id}, {"StatValue", r.value}, {"Position", position}};
    // The name is added just on request, and is empty for a player who has set none.
    if (showName) e["DisplayName"] = r.name;
    return e;
  };
  auto read = [](Statement& q) { return Row{q.Text(0), q.Text(1), q.Int(2), q.Int(3)}; };
  json board = json::array();

  if (kind == 0) {
    Statement q(from, "SELECT s.account_id, coalesce(a.display_name,''), s.value, s.seq FROM statistics s JOIN "
                      "accounts a ON a.id = s.account_id WHERE s.name = ?1 ORDER BY s.value DESC, s.seq, "
                      "s.account_id LIMIT ?2 OFFSET ?3");
    q.Bind(1, name).Bind(2, max).Bind(3, start);
    // Positions go on from StartPosition. A start past the end gives an empty board and no error.
    for (int64_t pos = start; q.Step(); ++pos) board.push_back(entry(read(q), pos));
    return {{"Leaderboard", board}, {"Version", 0}};
  }

  if (kind == 2) {
    // The caller and their friends (not pending requests): a few hundred rows at most, found
    // through the friend list rather than the whole board.
    std::vector<Row> rows;
    // The first half gives the caller and the second their friends. UNION ALL does not remove
    // duplicates, so the last condition keeps the caller from turning up twice.
    Statement q(from, "SELECT s.account_id, coalesce(a.display_name,''), s.value, s.seq FROM statistics s JOIN "
                      "accounts a ON a.id = s.account_id WHERE s.name = ?1 AND s.account_id = ?2 UNION ALL "
                      "SELECT s.account_id, coalesce(a.display_name,''), s.value, s.seq FROM friends f JOIN "
                      "statistics s ON s.account_id = f.friend_id AND s.name = ?1 JOIN accounts a ON a.id = "
                      "f.friend_id WHERE f.owner_id = ?2 AND f.pending = 0 AND f.friend_id <> ?2");
    q.Bind(1, name).Bind(2, caller);
    while (q.Step()) rows.push_back(read(q));
    std::sort(rows.begin(), rows.end(), before);
    // Positions count within this small group and not on the whole board.
    for (int64_t pos = start; pos < static_cast<int64_t>(rows.size()) && pos < start + max; ++pos) {
      board.push_back(entry(rows[static_cast<size_t>(pos)], pos));
    }
    return {{"Leaderboard", board}, {"Version", 0}};
  }

  // Around the player: the caller's rank from the board kept in memory, and only the neighbours
  // shown read on either side on the index. A player without a value stands after everyone, at 0.
  const int64_t side = max - 1;
  // At either end of the board the window may lie wholly on one side of the caller, so max - 1
  // neighbours are fetched on both. Both lists run from the nearest neighbour outwards.
  std::vector<Row> above, below;
  Row self;
  int64_t rank = 0;
  Statement own(from, "SELECT s.account_id, coalesce(a.display_name,''), s.value, s.seq FROM statistics s JOIN "
                      "accounts a ON a.id = s.account_id WHERE s.name = ?1 AND s.account_id = ?2");
  if (own.Bind(1, name).Bind(2, caller).Step()) {
    self = read(own);
    // Ranked in memory; only the rare entries of the very same value and update go by id.
    Statement tied(from, "SELECT count(*) FROM statistics WHERE name = ?1 AND value = ?2 AND seq = ?3 AND "
                         "account_id < ?4");
    tied.Bind(1, name).Bind(2, self.value).Bind(3, self.seq).Bind(4, caller).Step();
    // The rank is the number of entries ahead: with 4 better entries and none of the same value
    // and seq, it is 4, the fifth place.
    rank = boards.Ahead(name, {self.value, self.seq}) + tied.Int(0);
    // Everything ahead of the caller, in reversed board order, so that LIMIT keeps the nearest
    // ones and not the top of the board. The query after it mirrors this for those behind.
    Statement up(from, "SELECT s.account_id, coalesce(a.display_name,''), s.value, s.seq FROM statistics s JOIN "
                       "accounts a ON a.id = s.account_id WHERE s.name = ?1 AND (s.value > ?2 OR (s.value = ?2 AND "
                       "(s.seq < ?3 OR (s.seq = ?3 AND s.account_id < ?4)))) ORDER BY s.value, s.seq DESC, "
                       "s.account_id DESC LIMIT ?5");
    up.Bind(1, name).Bind(2, self.value).Bind(3, self.seq).Bind(4, caller).Bind(5, side);
    while (up.Step()) above.push_back(read(up));
    Statement down(from, "SELECT s.account_id, coalesce(a.display_name,''), s.value, s.seq FROM statistics s JOIN "
                         "accounts a ON a.id = s.account_id WHERE s.name = ?1 AND (s.value < ?2 OR (s.value = ?2 AND "
                         "(s.seq > ?3 OR (s.seq = ?3 AND s.account_id > ?4)))) ORDER BY s.value DESC, s.seq, "
                         "s.account_id LIMIT ?5");
    down.Bind(1, name).Bind(2, self.value).Bind(3, self.seq).Bind(4, caller).Bind(5, side);
    while (down.Step()) below.push_back(read(down));
  } else {
    self = {caller, DisplayNameOf(from, caller), 0, 0};
    // The number of entries is also the position just after the last one. The neighbours above are
    // then the end of the board, read from the bottom up.
    rank = boards.Size(name);
    Statement last(from, "SELECT s.account_id, coalesce(a.display_name,''), s.value, s.seq FROM statistics s JOIN "
                         "accounts a ON a.id = s.account_id WHERE s.name = ?1 ORDER BY s.value, s.seq DESC, "
                         "s.account_id DESC LIMIT ?2");
    last.Bind(1, name).Bind(2, side);
    while (last.Step()) above.push_back(read(last));
  }
  // Turned round to put the best first, so that rows runs in board order from above through the
  // caller to those below.
  std::vector<Row> rows(above.rbegin(), above.rend());
  auto index = static_cast<int64_t>(rows.size());
  rows.push_back(self);
  rows.insert(rows.end(), below.begin(), below.end());
  auto count = static_cast<int64_t>(rows.size());
  // The window keeps the caller in its middle, moved to stay inside the board.
  int64_t first = std::clamp<int64_t>(index - (max - 1) / 2, 0, std::max<int64_t>(0, count - max));
  // With max 5, four rows above and one below, index is 4 and count 6. The middle would start at 2
  // but is held to 1, so rows 1 to 5 are shown. If the caller's rank is 10, row 1 gets position 10
  // - 4 + 1 = 7 and the caller's row gets 10.
  for (int64_t i = first; i < count && i < first + max; ++i) {
    board.push_back(entry(rows[static_cast<size_t>(i)], rank - index + i));
  }
  return {{"Leaderboard", board}, {"Version", 0}};
}

// ---- friends --------------------------------------------------------------------------------

json Service::Impl::GetFriendsList(const std::string& caller, const json&) {
  // Ordered by seq, that is, by when each entry was first made. Pending entries are listed too,
  // marked with the request tag.
  Statement q(db, "SELECT f.friend_id, coalesce(a.display_name,''), f.pending FROM friends f JOIN accounts a ON "
                  "a.id = f.friend_id WHERE f.owner_id = ?1 ORDER BY f.seq");
  q.Bind(1, caller);
  json friends = json::array();
  while (q.Step()) {
    json f = {{"FriendPlayFabId", q.Text(0)}, {"Tags", q.Int(2) ? json::array({"request"}) : json::array()}};
    if (!q.Text(1).empty()) f["TitleDisplayName"] = q.Text(1);
    friends.push_back(f);
  }
  return {{"Friends", friends}};
}

json Service::Impl::AddFriend(const std::string& caller, const json& req) {
  std::string target = NeedString(req, "FriendPlayFabId");
  if (target == caller) throw ApiError(ErrorCode::InvalidParams, "A player cannot befriend themselves");
  if (!FindAccount(target)) throw ApiError(ErrorCode::AccountNotFound, "User not found");
  // A pending entry passes this test and is turned into a friendship below; an entry that is
  // already a friendship is refused.
  auto existing = FriendEntry(caller, target);
  if (existing && !*existing) throw ApiError(ErrorCode::UsersAlreadyFriends, "Users are already friends");
  Transaction tx(db);
  // The limit applies to new entries alone, so a player with a full list can still turn a pending
  // one into a friend.
  if (!existing) {
    Statement q(db, "SELECT count(*) FROM friends WHERE owner_id = ?1");
    q.Bind(1, caller).Step();
    if (static_cast<size_t>(q.Int(0)) >= config.maxFriends) throw ApiError(ErrorCode::InvalidParams, "Friend list is full");
  }
  // A pending entry (our own request to them) becomes a friendship instead of blocking the accept.
  SetFriendEntry(caller, target, false);
  tx.Commit();
  return {{"Created", true}};
}

json Service::Impl::RemoveFriend(const std::string& caller, const json& req) {
  std::string target = NeedString(req, "FriendPlayFabId");
  // Removes the entry from the caller's list and leaves the other player's list as it is. A
  // pending entry can be removed in the same way.
  if (!FriendEntry(caller, target)) throw ApiError(ErrorCode::NotFriends, "Not in the friend list");
  RemoveFriendEntry(caller, target);
  return json::object();
}

// ---- administration -------------------------------------------------------------------------

std::vector<OutboxMail> Service::Outbox() {
  // The query uses the writer's connection, so it needs the writer's mutex.
  std::lock_guard lock(impl_->mutex);
  Statement q(impl_->db, "SELECT id, to_email, body, created_at FROM outbox ORDER BY id");
  std::vector<OutboxMail> mails;
  while (q.Step()) mails.push_back({q.Int(0), q.Text(1), q.Text(2), q.Text(3)});
  return mails;
}

// Returns an empty string on success and otherwise the text to show. The new password, the used
// token, the ended sessions and the cleared login failures are committed as one, so a token is not
// used up by a reset that did not go through.
std::string Service::ResetPassword(std::string_view token, std::string_view newPassword) {
  if (newPassword.size() < 6 || newPassword.size() > 128) return "The password must be 6 to 128 characters";
  // Hashed before the mutex is taken, so that the writer is not held up meanwhile.
  std::string hash = impl_->WithPasswordSlot([&] { return HashPassword(newPassword, impl_->config.passwordCost); });
  std::lock_guard lock(impl_->mutex);
  Database& db = impl_->db;
  Transaction tx(db);
  Statement q(db, "SELECT account_id FROM recovery_tokens WHERE token_hash = ?1 AND used = 0 AND expires > ?2");
  q.Bind(1, Digest(token)).Bind(2, NowSeconds());
  if (!q.Step()) return "The recovery token is unknown, used or expired";
  std::string account = q.Text(0);
  // A used token stays in the table but no longer matches the query above, so it works once.
  Statement(db, "UPDATE recovery_tokens SET used = 1 WHERE token_hash = ?1").Bind(1, Digest(token)).Run();
  Statement(db, "UPDATE accounts SET pw_hash = ?1 WHERE id = ?2").Bind(1, hash).Bind(2, account).Run();
  impl_->EndingSessions();
  // Every session of the account ends, so whoever was logged in with the old password has to log
  // in again.
  Statement(db, "DELETE FROM sessions WHERE account_id = ?1").Bind(1, account).Run();
  // Every count of the account, from everywhere: "account:<id>" and "account:<id>@<address>".
  Statement(db, "DELETE FROM login_failures WHERE subject = ?1 OR (subject >= ?2 AND subject < ?3)")
      .Bind(1, "account:" + account)
      .Bind(2, "account:" + account + "@")
      .Bind(3, "account:" + account + "A")  // 'A' follows '@'
      .Run();
  tx.Commit();
  return {};
}

}  // namespace backend
