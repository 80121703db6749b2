// The asset tool's own pieces: template filling, sprite lists, the incremental job runner, sheets
// and the synthesiser.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Builder.h"
#include "Recipes.h"
#include "Sheet.h"
#include "Synth.h"
#include "Template.h"
#include "Util.h"

using namespace assetbuild;
namespace fs = std::filesystem;

// Each case gives a template, a frame number, a frame count and the text wanted. With R = 4, R*2+1
// gives 9 and R*1.5 prints as 6, so whole results carry no decimal point.
TEST(AssetTemplate, FillsVariablesNumbersAndPicks) {
    struct Case {
        const char* text;
        int frame, frames;
        const char* want;
    };
    Vars vars{{"COL", "#ff0000"}, {"R", "4"}};
    // S is 1 at frame 1 of 4 and C is -1 at frame 2 of 4, hence 10 and -10. The pick with three
    // choices at frame 4 takes index 4 mod 3 = 1, which is b.
    const Case cases[] = {
        {"fill=\"{{COL}}\"", 0, 1, "fill=\"#ff0000\""},
        {"r={{R*1.5}}", 0, 1, "r=6"},
        {"r={{R*2+1}} {{R-1}}", 0, 1, "r=9 3"},
        {"{{S*10}}", 1, 4, "10"},   // a quarter of the way round
        {"{{C*10}}", 2, 4, "-10"},
        {"{{F}}/{{N}}", 3, 4, "3/4"},
        {"{{F?a|b|c}}", 4, 5, "b"},  // picks wrap around
        {"{{F?{{COL}}|none}}", 0, 2, "#ff0000"},
        {"no braces", 0, 1, "no braces"},
    };
    for (const auto& c : cases) EXPECT_EQ(FillTemplate(c.text, vars, c.frame, c.frames), c.want) << c.text;
    // In order: an unknown variable, arithmetic on a value that is not a number, braces left open,
    // and a pick on an unknown selector. Each must throw, so that a mistake in a drawing stops its
    // build instead of ending up in the picture.
    for (const char* bad : {"{{MISSING}}", "{{COL*2}}", "{{R", "{{X?a|b}}"})
        EXPECT_THROW(FillTemplate(bad, vars), TemplateError) << bad;
    // A colour named like a frame number would silently draw with the number instead.
    EXPECT_THROW(FillTemplate("{{C2}}", Vars{{"C2", "#123456"}}), TemplateError);
}

TEST(AssetSpriteList, ExpandsLoopsAndReadsOptions) {
    // The nested loops give 2 x 2 = 4 lines, the panel gives 1 and the paired loop gives 2, so 7
    // in all. The inner loop runs fastest: ARed, BRed, ABlue, BBlue.
    auto lines = ExpandSpriteList(
        "# comment\n"
        "@for C = Red Blue\n"
        "@for K = A B\n"
        "Art/X/$K$C x.svg size=2x1 frames=2 pivot=0.5,0 COLOR=$C animator=Animators/X/$K$C\n"
        "@end\n"
        "@end\n"
        "Art/UI/Panel panel.svg px=24x24 border=8,8,8,8 single FILL=#abc clip=Animations/Panel\n"
        "@for D:P = Big:32x32 Mini:8x8\n"
        "Art/$D/Grip grip.svg px=$P\n"
        "@end\n");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[6].output, "Art/Mini/Grip");
    EXPECT_EQ(lines[6].width, 8);
    EXPECT_EQ(lines[0].output, "Art/X/ARed");
    EXPECT_EQ(lines[3].output, "Art/X/BBlue");
    EXPECT_EQ(lines[3].vars.at("COLOR"), "Blue");
    EXPECT_EQ(lines[3].animator, "Animators/X/BBlue");
    EXPECT_EQ(lines[0].frames, 2);
    EXPECT_FLOAT_EQ(lines[0].pivotY, 0.0f);
    EXPECT_TRUE(lines[4].pixels && lines[4].single);
    EXPECT_EQ(lines[4].border, (std::array<int, 4>{8, 8, 8, 8}));
    EXPECT_EQ(lines[4].vars.at("FILL"), "#abc");  // a colour is not a comment
    EXPECT_EQ(lines[4].clip, "Animations/Panel");
    EXPECT_EQ(lines[0].clip, "");
    // In order: a loop never closed, an end without a loop, too many frames, an output without a
    // drawing, and a paired loop whose value lacks its second half.
    for (const char* bad : {"@for X = a\nA t.svg\n", "@end\n", "A t.svg frames=11\n", "A\n", "@for A:B = x\nA t.svg\n@end\n"})
        EXPECT_THROW(ExpandSpriteList(bad), std::exception) << bad;
}

class AssetJobsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test programs that run at the same time out of
        // each other's folders.
        root = fs::temp_directory_path() / ("assetjobs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed may have left this folder behind, and old outputs would make jobs
        // look already built.
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // Makes a job that writes its content to one text file and counts the run. The content is also
    // passed as the job's third field, the part whose change makes RunJobs build it again. The
    // action copies both strings, because it runs after this call has returned, but it reaches the
    // counter through the fixture, which must outlive it.
    Job Text(const std::string& name, const std::string& content) {
        return Job{name, {name + ".txt"}, content, [this, name, content](const fs::path& r) {
                       ++runs;
                       WriteFileAtomically(r / (name + ".txt"), content);
                   }};
    }
    fs::path root;
    // Atomic, because jobs may add to it from several worker threads at once.
    std::atomic<int> runs{0};
};

TEST_F(AssetJobsTest, RebuildsOnlyWhatChangedAndRemovesWhatWentAway) {
    auto first = RunJobs({Text("a", "1"), Text("b", "2"), Text("c", "3")}, root, 4);
    EXPECT_EQ(first.built, 3);
    EXPECT_EQ(runs, 3);
    auto again = RunJobs({Text("a", "1"), Text("b", "2"), Text("c", "3")}, root, 4);
    EXPECT_EQ(again.built, 0);
    EXPECT_EQ(again.skipped, 3);
    fs::remove(root / "b.txt");  // a lost output is made again
    // Two builds are due: b because its file is gone and c because its content differs. Only a is
    // skipped.
    auto changed = RunJobs({Text("a", "1"), Text("b", "2"), Text("c", "changed")}, root, 4);
    EXPECT_EQ(changed.built, 2);
    EXPECT_EQ(ReadFile(root / "c.txt"), "changed");
    // Jobs b and c are no longer listed, so their outputs are deleted while a keeps its file.
    auto fewer = RunJobs({Text("a", "1")}, root, 4);
    EXPECT_EQ(fewer.removed, 2);
    EXPECT_FALSE(fs::exists(root / "b.txt"));
    EXPECT_TRUE(fs::exists(root / "a.txt"));
}

TEST_F(AssetJobsTest, AFailingJobIsReportedAndRetried) {
    Job bad{"bad", {"bad.txt"}, "x", [](const fs::path&) { throw std::runtime_error("broken drawing"); }};
    auto r = RunJobs({bad, Text("ok", "1")}, root, 2);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("broken drawing"), std::string::npos);
    // The name and content match the job that failed, so a build here proves that a failure is not
    // remembered as done. The other job succeeded before and is skipped.
    EXPECT_EQ(RunJobs({Text("bad", "x"), Text("ok", "1")}, root, 2).built, 1);
    // Two jobs with one name and one output would overwrite each other, so the clash is reported
    // as an error.
    auto dup = RunJobs({Text("ok", "1"), Text("ok", "2")}, root, 2);
    EXPECT_EQ(dup.errors.size(), 1u);
}

TEST_F(AssetJobsTest, SheetPacksFramesAndNamesSlices) {
    SheetLayout sheet;
    sheet.name = "Blob";
    for (const char* colour : {"#ff0000", "#00ff00", "#0000ff"})
        sheet.frames.push_back(std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>") +
                              "<rect width='10' height='10' fill='" + colour + "'/></svg>");
    sheet.frameWidth = 16;
    sheet.frameHeight = 8;
    sheet.pivotY = 0;
    sheet.border = {2, 2, 2, 2};
    WriteSheet(sheet, root / "Art/Blob");
    auto doc = nlohmann::json::parse(ReadFile(root / "Art/Blob.json"));
    EXPECT_EQ(doc["ppu"], 16);
    ASSERT_EQ(doc["frames"].size(), 3u);
    EXPECT_EQ(doc["frames"][2]["name"], "Blob_2");
    // The start of a frame is one frame width plus the gap after the previous start: 16 + 2 = 18.
    EXPECT_EQ(doc["frames"][1]["x"].get<int>() - doc["frames"][0]["x"].get<int>(), 16 + 2);  // padded apart
    EXPECT_EQ(doc["frames"][0]["py"], 0.0);
    EXPECT_EQ(doc["frames"][0]["border"], nlohmann::json::array({2, 2, 2, 2}));
    std::string png = ReadFile(root / "Art/Blob.png");
    // The size fields read below end at byte 24, so a shorter file must stop the test here.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores its sizes with the high byte first. The casts to unsigned keep bytes of 128 and
    // above from turning negative and spoiling the other bits.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // A border of 2 comes first and each frame brings its own gap after it: 2 + 3 * 18 = 56 wide,
    // and 2 + 8 + 2 = 12 high.
    EXPECT_EQ(be32(16), 2 + 3 * (16 + 2));  // width
    EXPECT_EQ(be32(20), 2 + 8 + 2);         // height
    sheet.frames[1] = "<svg><not closed";
    EXPECT_THROW(WriteSheet(sheet, root / "Art/Broken"), std::runtime_error);
}

TEST(AssetSynth, SoundsFollowTheirDescription) {
    auto blip = SynthesizeSound("sine 880 for 0.1 release 0.05 vol 0.5\n");
    // The release is added after the held time: 0.1 + 0.05 = 0.15 seconds.
    EXPECT_NEAR(blip.size() / double(kSampleRate), 0.15, 0.01);
    float peak = 0;
    for (float s : blip) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    auto twice = SynthesizeSound("square 440->220 for 0.05 repeat 2 every 0.2\n");
    // The second note starts 0.2 seconds after the first, and a note lasts 0.1 with its fade, so
    // the sound ends at 0.3.
    EXPECT_NEAR(twice.size() / double(kSampleRate), 0.2 + 0.1, 0.01);
    for (const char* bad : {"", "sine\n", "buzz 440\n", "sine 440 for\n", "sine 440 at x\n"})
        EXPECT_THROW(SynthesizeSound(bad), std::exception) << bad;
}

TEST(AssetSynth, TracksLoopSeamlesslyAtTheirLength) {
    auto track = SynthesizeTrack(
        "bpm 120\nbars 4\nkey 57 minor\nprogression 1 6 4 5\nreverb 0.3\n"
        "pad tri vol 0.3\nbass sine vol 0.3\nbell sine vol 0.2 seed 3 density 0.8\nnoise vol 0.1 cutoff 500\n");
    // Four bars of four beats are 16 beats, and at 120 beats a minute each takes half a second: 8
    // seconds exactly. An extra tail would leave a gap when the track loops.
    EXPECT_EQ(track.size(), static_cast<size_t>(8.0 * kSampleRate));
    // The jump from the last sample back to the first may be no larger than the largest step
    // between neighbours inside the track.
    double maxStep = 0;
    for (size_t i = 1; i < track.size(); ++i) maxStep = std::max(maxStep, double(std::abs(track[i] - track[i - 1])));
    EXPECT_LE(std::abs(track.back() - track.front()), maxStep);
    EXPECT_THROW(SynthesizeTrack("pad tri\n"), std::exception);  // no length
    EXPECT_THROW(SynthesizeTrack("length 2\nkazoo\n"), std::exception);
}

TEST(AssetSynth, WavHeaderDescribesMonoSixteenBit) {
    std::string wav = EncodeWav({0.0f, 1.0f, -1.0f, 2.0f});
    // The header takes 44 bytes, and four samples of two bytes take 8 more.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(36, 4), "data");
    int16_t s[4];
    std::memcpy(s, wav.data() + 44, 8);
    EXPECT_EQ(s[1], 32767);
    // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768.
    EXPECT_EQ(s[2], -32767);
    EXPECT_EQ(s[3], 32767);  // clipped, never wrapped
}

TEST(AssetCollider, TracesTheOpaquePixelsAroundThePivot) {
    // A 16 x 8 image (one unit by half a unit) solid in its left half.
    const int w = 16, h = 8;
    std::vector<unsigned char> alpha(w * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 8; ++x) alpha[static_cast<size_t>(y * w + x)] = 255;
    // At 16 pixels per unit with the pivot in the middle, the solid columns 0 to 8 span x from
    // -0.5 to 0, and the full height spans y from -0.25 to 0.25.
    auto doc = nlohmann::json::parse(ColliderJson(alpha, w, h, 0.5f, 0.5f, 16));
    auto path = doc["paths"][0];
    ASSERT_EQ(path.size(), 4u);
    double minX = 9, maxX = -9, minY = 9, maxY = -9, area = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        double x = path[i][0], y = path[i][1];
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        // Sums the cross products of neighbouring corners, which gives twice the signed area: 0.5
        // for this box. The wrap at 4 relies on the corner count asserted above.
        area += x * double(path[(i + 1) % 4][1]) - double(path[(i + 1) % 4][0]) * y;
    }
    EXPECT_DOUBLE_EQ(minX, -0.5);
    EXPECT_DOUBLE_EQ(maxX, 0.0);
    EXPECT_DOUBLE_EQ(minY, -0.25);
    EXPECT_DOUBLE_EQ(maxY, 0.25);
    EXPECT_GT(area, 0);  // counter-clockwise in world space
}
