/*
 * Turns the source folders into a list of jobs without rendering anything itself. Text recipes are
 * read and checked while collecting, because each job carries the full text its result depends on
 * for hashing; the drawing, tracing and sound synthesis sit in closures that run later, possibly
 * on several threads. Fish are combined from species, colours and markings, while other sprites
 * come from list files with loops. Both paths layer variables over a shared style and end in the
 * same sheet and collider jobs, which share one template cache.
 */
#include "Recipes.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "Sheet.h"
#include "Synth.h"
#include "Util.h"

namespace assetbuild {
namespace fs = std::filesystem;
namespace {

// Splits on blanks only and knows no quoting, so a value in any of the recipe files cannot contain
// a space.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string s;
    while (in >> s) w.push_back(s);
    return w;
}

// Returns trimmed lines that are never empty. In "BASE=#ff8800 # warm" the first '#' follows '='
// and stays, while the second follows a blank and cuts the line there.
std::vector<std::string> ContentLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // '#' starts a comment at the start of a line or after a blank; colours follow '='.
        for (size_t h = line.find('#'); h != std::string::npos; h = line.find('#', h + 1))
            if (h == 0 || line[h - 1] == ' ' || line[h - 1] == '\t') {
                line.resize(h);
                break;
            }
        line = Trim(line);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// "KEY=value" words into vars; the rest is returned.
std::vector<std::string> SplitVars(const std::vector<std::string>& words, Vars& vars) {
    std::vector<std::string> rest;
    for (const auto& w : words) {
        auto eq = w.find('=');
        // The first '=' splits the word, so a value may itself contain '='. A word that starts
        // with '=' has no key and goes to the rest.
        if (eq != std::string::npos && eq > 0) vars[w.substr(0, eq)] = w.substr(eq + 1);
        else rest.push_back(w);
    }
    return rest;
}

// "2x1.5" gives 2 and 1.5; fractions are allowed, and std::stod throws when either side is not a
// number.
std::pair<double, double> ParseSize(const std::string& s) {
    auto x = s.find('x');
    if (x == std::string::npos) throw std::runtime_error("size needs WxH: " + s);
    return {std::stod(s.substr(0, x)), std::stod(s.substr(x + 1))};
}

std::pair<double, double> ViewBox(const std::string& svg, const std::string& name) {
    auto at = svg.find("viewBox=\"");
    if (at != std::string::npos) {
        // 9 is the length of the searched text, so the substring runs from just after the opening
        // quote to just before the closing one.
        std::istringstream in(svg.substr(at + 9, svg.find('"', at + 9) - at - 9));
        double x = -1, y = -1, w = 0, h = 0;
        // The origin must be 0,0 because callers use only width and height. Requiring both to be
        // above zero also keeps later divisions and scales meaningful.
        if (in >> x >> y >> w >> h && x == 0 && y == 0 && w > 0 && h > 0) return {w, h};
    }
    throw std::runtime_error(name + ": needs viewBox=\"0 0 W H\"");
}

// Default stream formatting keeps six significant digits and drops trailing zeros: 2.0 becomes "2"
// and 1.0 / 3 becomes "0.333333".
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Named palettes: "<Name> KEY=value ..." per line.
std::map<std::string, Vars> LoadPalettes(const fs::path& file) {
    std::map<std::string, Vars> out;
    for (const auto& line : ContentLines(ReadFile(file))) {
        Vars v;
        auto rest = SplitVars(Words(line), v);
        if (rest.size() != 1) throw std::runtime_error(file.string() + ": bad palette line: " + line);
        out[rest[0]] = v;
    }
    return out;
}

// Outlines are one pixel wide whatever the drawing's scale, so every sheet shares one line weight.
void SetLineWidths(Vars& vars, double viewWidth, double pixelWidth) {
    // The number of drawing units that cover one output pixel. A viewBox 64 wide drawn 32 pixels
    // wide gives PX = 2, so by default STROKE is 2 and THIN is 1.2. The max avoids dividing by
    // zero.
    double px = viewWidth / std::max(pixelWidth, 1.0);
    vars["PX"] = Num(px);
    vars["STROKE"] = Num(px * std::stod(vars.count("LINE") ? vars["LINE"] : "1"));
    vars["THIN"] = Num(px * std::stod(vars.count("THINLINE") ? vars["THINLINE"] : "0.6"));
}

// Flattens the variables for a job's hashed inputs, so that changing a single colour or line width
// rebuilds the sheets using it.
std::string VarsText(const Vars& v) {
    std::string s;
    for (const auto& [k, val] : v) s += k + "=" + val + ";";
    return s;
}

// Frames are listed by slice name, counted from 0: base "Cat" with 3 frames gives Cat_0, Cat_1 and
// Cat_2.
std::string AnimatorJson(const std::string& sheet, const std::string& sliceBase, int frames, double fps) {
    nlohmann::ordered_json j;
    j["sprites"] = sheet;
    j["frames"] = nlohmann::ordered_json::array();
    for (int i = 0; i < frames; ++i) j["frames"].push_back(sliceBase + "_" + std::to_string(i));
    j["fps"] = fps;
    j["loop"] = true;
    return j.dump(1) + "\n";
}

// Reads each template once and shares it between collecting and the worker threads. Get returns a
// reference that outlives the lock; this holds because std::map never moves its elements and
// nothing here erases or rewrites one. Clearing or refreshing the cache would break callers that
// still hold a reference.
class TemplateStore {
public:
    explicit TemplateStore(fs::path art) : art_(std::move(art)) {}
    const std::string& Get(const std::string& rel) {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(rel);
        if (it != cache_.end()) return it->second;
        // The file is read under the lock, so two threads asking for the same new template cannot
        // both load it.
        return cache_[rel] = ReadFile(art_ / rel);
    }

private:
    fs::path art_;
    std::mutex mutex_;
    std::map<std::string, std::string> cache_;
};

// A path without a slash is returned whole, since npos + 1 wraps to 0.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Builds the job for one sheet, its JSON file and up to two flip-book files. frameSvg must give
// the same drawing for the same frame each time and carry its own data, because it is called long
// after the caller has returned.
Job SheetJob(const std::string& output, std::string sliceName, int frames, std::function<std::string(int)> frameSvg,
             int wpx, int hpx, float pivotX, float pivotY, std::array<int, 4> border, bool single, int ppu,
             const std::string& animator, double fps, std::string inputs, const std::string& clip = "") {
    Job job;
    job.id = output;
    job.outputs = {output + ".png", output + ".json"};
    // The clip is the animator's flip-book again, for a player of single clips.
    std::vector<std::string> flipbooks;
    for (const std::string& f : {animator, clip})
        if (!f.empty()) flipbooks.push_back(f);
    for (const std::string& f : flipbooks) job.outputs.push_back(f + ".json");
    // This must come before the hash text and the closure below, since both use the final slice
    // name.
    if (sliceName.empty()) sliceName = BaseName(output);
    // Every parameter that affects the files is added to the hashed text. One left out could
    // change without its job running again, so a new parameter belongs here too.
    inputs += "|" + output + "|" + sliceName + "|" + std::to_string(frames) + "|" + std::to_string(wpx) + "x" +
              std::to_string(hpx) + "|" + Num(pivotX) + "," + Num(pivotY) + "|" + std::to_string(border[0]) + "," +
              std::to_string(border[1]) + "," + std::to_string(border[2]) + "," + std::to_string(border[3]) + "|" +
              (single ? "1" : "0") + "|" + std::to_string(ppu) + "|" + animator + "|" + Num(fps);
    // Added only when set, so jobs without a clip have the same hash text as if the parameter did
    // not exist.
    if (!clip.empty()) inputs += "|" + clip;
    job.inputs = std::move(inputs);
    // Captures by copy, because the job runs after this function's parameters are gone and
    // possibly on another thread.
    job.run = [=](const fs::path& root) {
        SheetLayout sheet;
        sheet.name = sliceName;
        for (int f = 0; f < frames; ++f) sheet.frames.push_back(frameSvg(f));
        sheet.frameWidth = wpx;
        sheet.frameHeight = hpx;
        sheet.pivotX = pivotX;
        sheet.pivotY = pivotY;
        sheet.ppu = ppu;
        sheet.border = border;
        sheet.slice = !single;
        WriteSheet(sheet, root / output);
        for (const std::string& f : flipbooks)
            WriteFileAtomically(root / (f + ".json"), AnimatorJson(output, sliceName, frames, fps));
    };
    return job;
}

// A polygon collider traced from the first frame's opaque pixels.
Job ColliderJob(const std::string& output, std::function<std::string(int)> frameSvg, int wpx, int hpx, float pivotX,
                float pivotY, int ppu, std::string inputs) {
    // Only frame 0 is rendered, so later frames never change the collider. Size, pivot and pixels
    // per unit are hashed along with the drawing, as the traced shape is written relative to them.
    Job job;
    job.id = output;
    job.outputs = {output + ".json"};
    job.inputs = "collider|" + std::to_string(wpx) + "x" + std::to_string(hpx) + "|" + Num(pivotX) + "," + Num(pivotY) +
                 "|" + std::to_string(ppu) + "|" + inputs;
    job.run = [=](const fs::path& root) {
        auto alpha = RenderAlpha(frameSvg(0), wpx, hpx);
        WriteFileAtomically(root / (output + ".json"), ColliderJson(alpha, wpx, hpx, pivotX, pivotY, ppu));
    };
    return job;
}

// Makes one sheet per species, colour and marking, plus one collider per species: 5 colours and 3
// markings give 15 sheets and 1 collider. A species needs a size, a markings list and a body
// drawing named after it.
void FishJobs(const Sources& src, const Vars& style, std::shared_ptr<TemplateStore> store, std::vector<Job>& jobs) {
    const fs::path fish = src.root / "art/fish";
    auto palettes = LoadPalettes(fish / "palette.txt");
    auto colourOrder = ContentLines(ReadFile(fish / "colours.txt"));
    for (const auto& line : ContentLines(ReadFile(fish / "species.txt"))) {
        Vars sv;
        auto rest = SplitVars(Words(line), sv);
        if (rest.size() != 1 || !sv.count("size") || !sv.count("markings"))
            throw std::runtime_error("species.txt: bad line: " + line);
        const std::string species = rest[0];
        auto [w, h] = ParseSize(sv["size"]);
        const std::string bodyRel = "fish/bodies/" + species + ".svg";
        const std::string& body = store->Get(bodyRel);
        auto [vw, vh] = ViewBox(body, bodyRel);
        // Markings are drawn in a 0..100 box laid over the body.
        auto box = Split(sv.count("box") ? sv["box"] : "0,0," + Num(vw) + "," + Num(vh), ',');
        if (box.size() != 4) throw std::runtime_error("species.txt: box=x0,y0,x1,y1: " + line);
        const double bx0 = std::stod(box[0]), by0 = std::stod(box[1]);
        // Maps the marking's 0..100 square onto the box. For box=10,20,60,70 the scale is (60 -
        // 10) / 100 = 0.5 both ways, so the marking's point 100,100 lands on 60,70 of the body.
        const std::string markOpen = "<g transform=\"translate(" + box[0] + " " + box[1] + ") scale(" +
                                     Num((std::stod(box[2]) - bx0) / 100) + " " + Num((std::stod(box[3]) - by0) / 100) + ")\">";
        for (const auto& colour : colourOrder) {
            auto pal = palettes.find(colour);
            if (pal == palettes.end()) throw std::runtime_error("no palette for colour " + colour);
            for (const auto& marking : Split(sv["markings"], ',')) {
                const std::string markRel = "fish/markings/" + marking + ".svg";
                const std::string& mark = store->Get(markRel);
                // Variables are layered and later ones win: the shared style, the colour's
                // palette, the part colours derived from it, the species' own values, and last the
                // marking's "set" line.
                Vars vars = style;
                for (const auto& [k, v] : pal->second) vars[k] = v;
                vars["W"] = Num(vw);
                vars["H"] = Num(vh);
                // Parts take their default colours from the palette's general shades. This has to
                // follow the palette and precede the species values, or those could not override a
                // single part.
                vars["BODY"] = vars["BASE"];
                vars["BELLY"] = vars["LIGHT"];
                vars["FIN"] = vars["DARK"];
                vars["TAIL"] = vars["DARK"];
                vars["EYE"] = "1";
                // These three keys describe the layout and have already been used; the remaining
                // ones are meant for the drawing.
                for (const auto& [k, v] : sv)
                    if (k != "size" && k != "markings" && k != "box") vars[k] = v;
                // A marking's first line may recolour parts: <!-- set FIN=PALE TAIL=PALE EYE=1.7 -->
                if (mark.rfind("<!-- set ", 0) == 0) {
                    std::string head = mark.substr(9, mark.find("-->") - 9);
                    Vars set;
                    SplitVars(Words(head), set);
                    // A value that names a variable is replaced by that variable's value, and
                    // others are taken literally: FIN=PALE copies the colour stored in PALE, while
                    // EYE=1.7 stays 1.7.
                    for (const auto& [k, v] : set) vars[k] = vars.count(v) ? vars[v] : v;
                }
                const std::string type = species + colour + marking;
                // Runs after all layers, because LINE and THINLINE may come from any of them.
                SetLineWidths(vars, vw, w * src.ppu);
                // The marking is filled in first and then pasted into the body as MARK, so both
                // see the same variables and frame number. The closure holds the store by shared
                // pointer, which keeps the templates alive until the job has run.
                auto svg = [store, bodyRel, markRel, vars, markOpen](int f) {
                    Vars v = vars;
                    v["MARK"] = markOpen + FillTemplate(store->Get(markRel), v, f, 4) + "</g>";
                    return FillTemplate(store->Get(bodyRel), v, f, 4);
                };
                // The collider comes from the first colour and first marking only, so all variants
                // of a species share one shape. Without this test each variant would add a job
                // with the same id, which RunJobs reports as an error.
                if (colour == colourOrder.front() && marking == Split(sv["markings"], ',').front())
                    jobs.push_back(ColliderJob("Colliders/" + species, svg, static_cast<int>(std::lround(w * src.ppu)),
                                               static_cast<int>(std::lround(h * src.ppu)), 0.5f, 0.5f, src.ppu,
                                               body + mark + markOpen + VarsText(vars)));
                jobs.push_back(SheetJob("Art/Fish/" + type, "", 4, svg, static_cast<int>(std::lround(w * src.ppu)),
                                        static_cast<int>(std::lround(h * src.ppu)), 0.5f, 0.5f, {0, 0, 0, 0}, false,
                                        src.ppu, "Animators/Fish/" + type, 6, body + mark + markOpen + VarsText(vars)));
            }
        }
    }
}

// Makes one sheet, and a collider where asked for, from each expanded line of each .sprites file
// under art.
void SpriteListJobs(const Sources& src, const Vars& style, std::shared_ptr<TemplateStore> store, std::vector<Job>& jobs) {
    std::vector<fs::path> lists;
    for (const auto& e : fs::recursive_directory_iterator(src.root / "art"))
        if (e.is_regular_file() && e.path().extension() == ".sprites") lists.push_back(e.path());
    // Sorting fixes the job order. When two lists name the same output, the same one is kept on
    // each run.
    std::sort(lists.begin(), lists.end());
    std::map<std::string, std::map<std::string, Vars>> palettes;
    for (const auto& list : lists) {
        for (const SpriteLine& s : ExpandSpriteList(ReadFile(list))) {
            Vars vars = style;
            // Palettes go in first and the line's own variables in a second pass, so a line can
            // override a palette colour wherever its key happens to sort.
            for (const auto& [k, v] : s.vars) {
                if (k == "palette") {
                    auto colon = v.find(':');
                    if (colon == std::string::npos) throw std::runtime_error("palette=<file>:<name>: " + v);
                    std::string file = v.substr(0, colon), name = v.substr(colon + 1);
                    // Each palette file is parsed once, however many lines in however many lists
                    // refer to it.
                    if (!palettes.count(file)) palettes[file] = LoadPalettes(src.root / "art" / file);
                    auto it = palettes[file].find(name);
                    if (it == palettes[file].end()) throw std::runtime_error(file + " has no palette " + name);
                    for (const auto& [pk, pv] : it->second) vars[pk] = pv;
                }
            }
            for (const auto& [k, v] : s.vars)
                if (k != "palette") vars[k] = v;
            const std::string& templ = store->Get(s.templ);
            if (s.pixels && !vars.count("VW")) {  // drawings sized in pixels draw one unit a pixel
                vars["VW"] = Num(s.width);
                vars["VH"] = Num(s.height);
            }
            // Sizes given as px are used as they are, and others are in units: 1.5 units at 16
            // pixels per unit become 24 pixels.
            int wpx = static_cast<int>(std::lround(s.pixels ? s.width : s.width * src.ppu));
            int hpx = static_cast<int>(std::lround(s.pixels ? s.height : s.height * src.ppu));
            // The viewBox may itself use variables (one template, several sizes).
            Vars probe = vars;
            // These five depend on the viewBox, which is not known yet. Zeros fill them for this
            // one pass, whose text is used only to read the viewBox; the real values are set
            // below.
            probe["W"] = probe["H"] = probe["PX"] = probe["STROKE"] = probe["THIN"] = "0";
            auto [vw, vh] = ViewBox(templ.find("viewBox=\"0 0 {{") == std::string::npos ? templ : FillTemplate(templ, probe), s.templ);
            vars["W"] = Num(vw);
            vars["H"] = Num(vh);
            SetLineWidths(vars, vw, wpx);
            const std::string rel = s.templ;
            const int frames = s.frames;
            // A value "@<file>" pastes a drawing fragment (itself a template) into the drawing.
            std::string inputs = templ + VarsText(vars);
            std::vector<std::pair<std::string, std::string>> fragments;
            for (const auto& [k, v] : vars)
                if (!v.empty() && v[0] == '@') {
                    fragments.emplace_back(k, v.substr(1));
                    // The variables hold only the fragment's file name, so its text is added as
                    // well; otherwise editing the fragment would not rebuild the sheet.
                    inputs += store->Get(v.substr(1));
                }
            auto svg = [store, rel, vars, frames, fragments](int f) {
                Vars v = vars;
                // Fragments are filled from the unchanged vars, not from v, so the result does not
                // depend on the order in which they are pasted.
                for (const auto& [k, file] : fragments) v[k] = FillTemplate(store->Get(file), vars, f, frames);
                return FillTemplate(store->Get(rel), v, f, frames);
            };
            // The collider uses the same drawing, size and pivot as the sheet, which keeps its
            // outline aligned with the sprite.
            if (!s.collider.empty())
                jobs.push_back(ColliderJob(s.collider, svg, wpx, hpx, s.pivotX, s.pivotY, src.ppu, inputs));
            jobs.push_back(SheetJob(s.output, s.sliceName, s.frames, svg, wpx, hpx, s.pivotX, s.pivotY, s.border,
                                    s.single, src.ppu, s.animator, s.fps, inputs, s.clip));
        }
    }
}

// Makes one WAV file for each .txt recipe in the three sound folders; a folder that does not exist
// is skipped. Recipes are read now for the hash, but synthesis waits until the job runs.
void SoundJobs(const Sources& src, std::vector<Job>& jobs) {
    struct Kind {
        const char* folder;
        const char* out;
        bool track;
    };
    for (Kind k : {Kind{"sound/sfx", "Sound/SFX", false}, Kind{"sound/music", "Sound/Music", true},
                   Kind{"sound/ambience", "Sound/Ambience", true}}) {
        fs::path dir = src.root / k.folder;
        if (!fs::exists(dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file() || e.path().extension() != ".txt") continue;
            // Subfolders are kept: sound/sfx/ui/click.txt becomes Sound/SFX/ui/click.wav.
            std::string rel = fs::relative(e.path(), dir).replace_extension("").generic_string();
            std::string out = std::string(k.out) + "/" + rel + ".wav";
            std::string text = ReadFile(e.path());
            bool track = k.track;
            // The prefix records which synthesizer is used, so the same text hashes differently as
            // a track and as a sound.
            jobs.push_back(Job{out, {out}, std::string(track ? "track|" : "sound|") + text, [out, text, track](const fs::path& root) {
                                   auto samples = track ? SynthesizeTrack(text) : SynthesizeSound(text);
                                   WriteFileAtomically(root / out, EncodeWav(samples));
                               }});
        }
    }
}

// Copies the files directly inside data under their own names, without entering subfolders. The
// whole text serves as the hashed input, so a changed file is copied again.
void DataJobs(const Sources& src, std::vector<Job>& jobs) {
    fs::path dir = src.root / "data";
    if (!fs::exists(dir)) return;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::string out = "Data/" + e.path().filename().string();
        std::string text = ReadFile(e.path());
        jobs.push_back(Job{out, {out}, text, [out, text](const fs::path& root) { WriteFileAtomically(root / out, text); }});
    }
}

}  // namespace

// Works in two steps: loops are unrolled into plain lines, then each line becomes one SpriteLine.
// Errors inside a loop are therefore reported with the values already filled in.
std::vector<SpriteLine> ExpandSpriteList(const std::string& text) {
    // Expand @for blocks first (they nest), then parse each line.
    std::vector<std::string> lines = ContentLines(text);
    // All nested calls share i by reference, so when an inner block returns at its @end, the outer
    // one carries on with the line after it. depth tells whether an @end or the end of the text is
    // expected.
    std::function<std::vector<std::string>(size_t&, size_t)> expand = [&](size_t& i, size_t depth) {
        std::vector<std::string> out;
        while (i < lines.size()) {
            std::string line = lines[i++];
            if (line == "@end") {
                if (depth == 0) throw std::runtime_error("@end without @for");
                return out;
            }
            if (line.rfind("@for ", 0) == 0) {
                auto w = Words(line.substr(5));
                if (w.size() < 3 || w[1] != "=") throw std::runtime_error("bad @for: " + line);
                // The body is expanded before this loop's own names are replaced. Inner loops may
                // therefore use outer names even in their value lists; such a "$A" is carried
                // along as text until the outer loop fills it in.
                auto body = expand(i, depth + 1);
                // "@for A:B = a1:b1 a2:b2" walks pairs.
                auto names = Split(w[0], ':');
                for (size_t k = 2; k < w.size(); ++k) {
                    auto values = Split(w[k], ':');
                    // Each value needs as many parts as there are names: with A:B, "a1:b1" is
                    // accepted and "a1" is rejected.
                    if (values.size() != names.size()) throw std::runtime_error("bad @for value " + w[k] + " in: " + line);
                    for (std::string b : body) {
                        // Longer names first, so $AB is not read as $A then B.
                        std::vector<size_t> order(names.size());
                        for (size_t n = 0; n < order.size(); ++n) order[n] = n;
                        std::sort(order.begin(), order.end(), [&](size_t a, size_t c) { return names[a].size() > names[c].size(); });
                        for (size_t n : order)
                            for (size_t p; (p = b.find("$" + names[n])) != std::string::npos;)
                                b.replace(p, names[n].size() + 1, values[n]);
                        // The body is repeated for each value in the order written: "@for A = x y"
                        // around "Art/$A" gives Art/x and then Art/y.
                        out.push_back(b);
                    }
                }
                continue;
            }
            out.push_back(line);
        }
        // The text ended inside a block. At depth 0 this is the normal way out.
        if (depth != 0) throw std::runtime_error("@for without @end");
        return out;
    };
    size_t i = 0;
    std::vector<SpriteLine> result;
    for (const auto& line : expand(i, 0)) {
        Vars opts;
        auto rest = SplitVars(Words(line), opts);
        SpriteLine s;
        // Words without '=' are read by position: output, template and an optional flag. More than
        // three usually means a value with a blank in it.
        if (rest.empty() || rest.size() > 3) throw std::runtime_error("bad sprite line: " + line);
        s.output = rest[0];
        if (rest.size() < 2) throw std::runtime_error("sprite line needs a template: " + line);
        s.templ = rest[1];
        if (rest.size() == 3) {
            if (rest[2] != "single") throw std::runtime_error("unknown flag " + rest[2] + " in: " + line);
            s.single = true;
        }
        // Keys known here set fields of the line. Any other key becomes a template variable, so a
        // misspelt option raises no error at this point and ends up in vars instead.
        for (const auto& [k, v] : opts) {
            if (k == "size" || k == "px") {
                auto [w, h] = ParseSize(v);
                s.width = w;
                s.height = h;
                // Records whether the size counts pixels or units; SpriteListJobs multiplies only
                // units by the pixels per unit.
                s.pixels = k == "px";
            } else if (k == "frames") s.frames = std::stoi(v);
            else if (k == "pivot") {
                auto p = Split(v, ',');
                if (p.size() != 2) throw std::runtime_error("pivot=X,Y: " + line);
                s.pivotX = std::stof(p[0]);
                s.pivotY = std::stof(p[1]);
            } else if (k == "border") {
                auto p = Split(v, ',');
                if (p.size() != 4) throw std::runtime_error("border=l,b,r,t: " + line);
                for (int b = 0; b < 4; ++b) s.border[static_cast<size_t>(b)] = std::stoi(p[static_cast<size_t>(b)]);
            } else if (k == "animator") s.animator = v;
            else if (k == "clip") s.clip = v;
            else if (k == "fps") s.fps = std::stod(v);
            else if (k == "slice") s.sliceName = v;
            else if (k == "collider") s.collider = v;
            else s.vars[k] = v;
        }
        // Checked after all options are read. At least one frame is needed, since a collider is
        // traced from frame 0.
        if (s.frames < 1 || s.frames > 10) throw std::runtime_error("frames must be 1..10: " + line);
        result.push_back(s);
    }
    return result;
}

// Lists the fish names in file order, by species, then colour, then marking. The names are joined
// exactly as in FishJobs, and the two must stay alike for the list to match the built sheets.
std::vector<std::string> FishTypes(const fs::path& root) {
    std::vector<std::string> types;
    auto colours = ContentLines(ReadFile(root / "art/fish/colours.txt"));
    for (const auto& line : ContentLines(ReadFile(root / "art/fish/species.txt"))) {
        Vars v;
        auto rest = SplitVars(Words(line), v);
        for (const auto& c : colours)
            for (const auto& m : Split(v["markings"], ',')) types.push_back(rest.at(0) + c + m);
    }
    return types;
}

// Reads the shared style first, since fish and sprites both start from it. The art folder and its
// style and fish files must exist or this throws, whereas the sound and data folders are optional.
std::vector<Job> CollectJobs(const Sources& src) {
    Vars style;
    for (const auto& line : ContentLines(ReadFile(src.root / "art/style.txt"))) SplitVars(Words(line), style);
    // Shared ownership matters here: the jobs returned keep using the store after this function
    // has ended.
    auto store = std::make_shared<TemplateStore>(src.root / "art");
    std::vector<Job> jobs;
    FishJobs(src, style, store, jobs);
    SpriteListJobs(src, style, store, jobs);
    SoundJobs(src, jobs);
    DataJobs(src, jobs);
    return jobs;
}

}  // namespace assetbuild
