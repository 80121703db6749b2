// Names other players see: what may stand in one, and when two look alike. Unicode's own tables
// (ICU) decide which characters draw nothing and which letters pass for others.
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "backend/server/ServiceImpl.h"

namespace backend {

namespace {

// Combining marks one character may carry: enough for any script's stacks, too few to bury a
// letter (or spill over its neighbours) under a heap of them.
constexpr int kMaxMarksInARow = 4;

// Characters that draw nothing, show blank, or reorder or join their neighbours, so that a name
// shows empty or passes for another: controls, format characters (direction marks, zero-width
// ones, tags), separators and spaces other than the plain one, private-use and unassigned code
// points, what Unicode says may be ignored in display (fillers, variation selectors), and the
// symbols that are drawn as blank (the empty Braille pattern, the null notehead).
bool DrawsBlank(UChar32 c) {
  if (c == ' ') return false;
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_SURROGATE:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return true;
    default: break;
  }
  return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || c == 0x2800 || c == 0x1D159;
}

bool IsMark(UChar32 c) {
  auto type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK;
}

const USpoofChecker& Checker() {
  static const std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    USpoofChecker* made = uspoof_open(&status);
    if (U_FAILURE(status))
      throw std::runtime_error(std::string("cannot open ICU's spoof checker: ") + u_errorName(status));
    return std::unique_ptr<USpoofChecker, decltype(&uspoof_close)>(made, &uspoof_close);
  }();
  return *checker;
}

std::string Skeleton(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::string out(text.size() * 2 + 16, '\0');
  int32_t n = uspoof_getSkeletonUTF8(&Checker(), 0, text.c_str(), static_cast<int32_t>(text.size()), out.data(),
                                     static_cast<int32_t>(out.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    status = U_ZERO_ERROR;
    out.resize(static_cast<size_t>(n) + 1);
    n = uspoof_getSkeletonUTF8(&Checker(), 0, text.c_str(), static_cast<int32_t>(text.size()), out.data(),
                               static_cast<int32_t>(out.size()), &status);
  }
  if (U_FAILURE(status)) throw std::runtime_error(std::string("name skeleton: ") + u_errorName(status));
  out.resize(static_cast<size_t>(n));
  return out;
}

// Compatibility forms (fullwidth, ligatures, ...) as their plain letters, and case folded.
std::string Folded(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
  icu::UnicodeString folded;
  if (U_SUCCESS(status)) folded = fold->normalize(icu::UnicodeString::fromUTF8(text), status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("name folding: ") + u_errorName(status));
  std::string out;
  folded.toUTF8String(out);
  return out;
}

}  // namespace

bool ValidShownName(std::string_view text, size_t minChars, size_t maxChars) {
  if (!ValidUtf8(text)) return false;
  size_t n = CodePoints(text);
  if (n < minChars || n > maxChars) return false;
  if (text.front() == ' ' || text.back() == ' ') return false;
  if (std::any_of(text.begin(), text.end(), [](char c) { return c == '<' || c == '>'; })) return false;
  int marks = 0;
  for (int32_t i = 0, length = static_cast<int32_t>(text.size()); i < length;) {
    UChar32 c;
    U8_NEXT(text.data(), i, length, c);
    if (c < 0 || DrawsBlank(c)) return false;
    // A mark with nothing under it, or too many on one character.
    marks = IsMark(c) ? marks + 1 : 0;
    if (marks > 0 && (i == static_cast<int32_t>(U8_LENGTH(c)) || marks > kMaxMarksInARow)) return false;
  }
  return true;
}

std::string LookAlikeKey(std::string_view name) {
  // The skeleton maps letters to those they pass for ("Аdmin" in Cyrillic, "rn" for "m"); folding
  // between two rounds of it lets the letters' case and width (fullwidth "Ａｄｍｉｎ") differ too.
  return Skeleton(Folded(Skeleton(std::string(name))));
}

}  // namespace backend
