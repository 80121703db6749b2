/*
 * Builds the minigames' interface in two ways: templates registered by path for objects made at
 * run time, and functions that add ready pieces to a scene's canvas. The functions write
 * references to the new widgets into the caller's components or structs, so game code can drive
 * them without searching the tree. The leaderboard joins both ways: its panel is built in place
 * but takes its rows from a registered template, so Register has to run before rows are made.
 * Positions are fixed numbers that depend on each other across functions, so resizing one piece
 * can make it overlap its neighbours.
 */
#include "game/Prefabs/MiniGameScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "game/MiniGames/BubbleBust/BubbleBustBubble.h"
#include "game/MiniGames/MiniGameLeaderboard.h"
#include "game/MiniGames/MiniGameSelect.h"
#include "game/MiniGames/MinigameUtility.h"
#include "game/MiniGames/PlayNeed.h"
#include "game/MiniGames/TotalDoreruzo/MemoryGrid.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace MiniGameScreens {

namespace {

// The leaderboard's layout relies on these too: the height places the dots and the top of the
// rows, and the width fits a board 112 wide.
constexpr float kRowWidth = 104, kRowHeight = 11;

// A line of the board: rank, name, score on its background.
void RowLayout(UiNode& row, LeaderboardRow& line) {
    // Serves both the row template and the fixed top slot, so the two look alike. `line` must
    // already exist, as its references are filled here.
    row.Size(kRowWidth, kRowHeight).Image("Art/UI/Sliced/PanelBlueMid").Bind(line.background);
    row.Child("RankText")
        .Anchor({0, 0.5f})
        .Pivot({0, 0.5f})
        .Pos(3, 0)
        .Size(16, 9)
        .Text("#1", "Body")
        .Bind(line.rankText);
    row.Child("NameText")
        .Anchor({0, 0.5f})
        .Pivot({0, 0.5f})
        .Pos(20, 0)
        .Size(52, 9)
        .Text("", "Body")
        .Bind(line.nameText);
    // Usable only because the Bind just above has set `nameText`.
    line.nameText->alignment = TextAnchor::MiddleLeft;
    // Names are shown as written: with rich text on, a name containing markup tags would be drawn
    // as formatting.
    line.nameText->supportRichText = false;
    row.Child("ScoreText")
        .Anchor({1, 0.5f})
        .Pivot({1, 0.5f})
        .Pos(-3, 0)
        .Size(30, 9)
        .Text("0", "BodyRight")
        .Bind(line.scoreText);
}

GameObject* BuildRow() {
    DefineTextStyles();
    UiNode row = UiNode::Root("LeaderboardRow");
    row.Anchor({0.5f, 0.5f});
    // The component comes before the layout, which binds the texts and the background into it.
    auto* line = row.go()->AddComponent<LeaderboardRow>();
    RowLayout(row, *line);
    return row.go();
}

// The chooser's picture of a game: its scene in small, framed.
GameObject* BuildFrame(const std::string& game) {
    UiNode frame = UiNode::Root(game);
    frame.Anchor({0.5f, 0.5f}).Pos(0, 6).Size(136, 104).Image("Art/Scene/Frame" + game);
    return frame.go();
}

// A scene object, not an interface node: it is drawn by a SpriteRenderer on the "Fish" layer and
// has a collider of radius 0.5, a circle one unit across before scaling.
GameObject* BuildBubble(const std::string& name, const std::string& sprite) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(SpriteAssets::Load(sprite));
    r->SetSortingLayerName("Fish");
    go->AddComponent<CircleCollider2D>()->radius = 0.5f;
    go->AddComponent<BubbleBustBubble>();
    return go;
}

// A row of the memory grid: its places side by side in the middle.
GameObject* BuildMemoryRow() {
    // At the place template's width of 24 with gaps of 4, seven places take 7 * 24 + 6 * 4 = 192
    // of the row's 204; an eighth would need 220.
    UiNode row = UiNode::Root("FishRow");
    row.Anchor({0.5f, 0.5f}).Size(kMemoryRowWidth, kMemoryRowHeight);
    auto* group = row.go()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 4;
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    return row.go();
}

// A place of the memory grid: the cell the row lays out, on it the button that is the place's
// background (it alone shakes), and the fish on that.
GameObject* BuildMemoryPlace() {
    // The row's layout group positions its direct children, so the cell stays where it is put
    // while the background inside it can move freely.
    UiNode cell = UiNode::Root("Item");
    cell.Anchor({0.5f, 0.5f}).Size(24, 16);
    auto* place = cell.go()->AddComponent<MemoryGridPlace>();
    // Background and button are bound to the same node, so moving the background carries the tap
    // area and the fish along with it.
    UiNode bg =
        cell.Child("Background").Size(24, 16).Image(kPanelDark).Button().Bind(place->background).Bind(place->button);
    bg.Child("fishImg").Size(24, 16).Image().Bind(place->fishImg);
    return cell.go();
}

}  // namespace

void Register() {
    // The lambda keeps its own copy of the name, since the builder can run after the loop has
    // ended. The name serves twice: as the end of the template path and as the end of the
    // picture's path in BuildFrame.
    for (const std::string& game : MiniGameSelect().availableMinigames)
        Templates::Register(MiniGameSelect::kFramesFolder + game, [game] { return BuildFrame(game); });
    Templates::Register(kLeaderboardRow, BuildRow);
    Templates::Register(kBubbleGood, [] { return BuildBubble("BubbleGood", "Art/Scene/BubbleGood"); });
    Templates::Register(kBubbleBad, [] { return BuildBubble("BubbleBad", "Art/Scene/BubbleBad"); });
    Templates::Register(kMemoryRow, BuildMemoryRow);
    Templates::Register(kMemoryPlace, BuildMemoryPlace);
}

// Takes x from 6 to 24; ScoreBand starts at 28 to leave a gap of 4. The click is left to the
// caller, who gets the node back to bind it.
UiNode BackButton(const UiNode& canvas) {
    UiNode back = canvas.Child("BtnBack").Corner({0, 1}).Pos(6, -6).Size(18, 18).Image(kBtnGrey).Button();
    back.Child("Icon").Size(12, 12).Image("Art/UI/Icons/Back");
    return back;
}

namespace {
// The bar and its heart along the bottom of `panel`.
void Bar(UiNode& panel, PlayNeed& need) {
    // Shifted 6 left of the middle to make room for the heart: in a panel 70 wide it covers 6 to
    // 52, and the heart begins at 55.5.
    UiNode bar = panel.Child("Bar").Anchor({0.5f, 0}).Pos(-6, 7).Size(46, 7).Image(kBarTrack);
    bar.Child("Fill").Fill().Image("Art/UI/Bars/BarFillPink").Bind(need.wellBeingSlider);
    // Set through the reference bound just above. The Filled type lets the fill amount decide how
    // much of the picture is drawn, from nothing at 0 to the full width at 1.
    need.wellBeingSlider->SetType(Image::Type::Filled);
    need.wellBeingSlider->SetFillMethod(Image::FillMethod::Horizontal);
    need.wellBeingSlider->SetFillAmount(0);
    panel.Child("HeartImg")
        .Anchor({1, 0})
        .Pos(-9, 7)
        .Size(11, 11)
        .Image("Art/UI/Icons/HeartEmpty")
        .Bind(need.heartIcon);
}
}  // namespace

UiNode FishAndPlayNeed(const UiNode& canvas, FishFrame& frame, PlayNeed& need) {
    UiNode panel = canvas.Child("PlayNeed").Corner({1, 1}).Pos(-6, -6).Size(70, 48).Image(kPanelDark);
    // The frame takes the fish's size (its first picture plus a pixel each side) when the scene
    // starts; the largest fish still fits above the bar.
    UiNode fishFrame = panel.Child("FishFrame").Pos(0, 6).Size(26, 18).Image(kPanel).Bind(frame.frame);
    // A child of the frame, so it is drawn over it and moves with it. It has no sprite yet; the 24
    // by 16 is a starting size.
    fishFrame.Child("Fish").Size(24, 16).Image().Bind(frame.image);
    Bar(panel, need);
    return panel;
}

// Uses the same corner, width and child name as FishAndPlayNeed. A height of 14 is enough because
// the heart, the taller piece, reaches 7 + 5.5 = 12.5 above the bottom edge.
UiNode PlayNeedBar(const UiNode& canvas, PlayNeed& need) {
    UiNode panel = canvas.Child("PlayNeed").Corner({1, 1}).Pos(-6, -6).Size(70, 14).Image(kPanelDark);
    Bar(panel, need);
    return panel;
}

// `board` is an output: whatever it pointed to before is overwritten. The returned root sits in
// the middle of `parent` until the caller moves it. Widths below 112 are too narrow, since the
// rows are 104 wide and the body is inset by 4 on each side.
UiNode Leaderboard(const UiNode& parent, Vector2 size, MiniGameLeaderboard*& board) {
    UiNode root = parent.Child("Leaderboard").Size(size.x, size.y).Image(kPanelDark);
    board = root.go()->AddComponent<MiniGameLeaderboard>();
    // Children are placed from the middle, so heights are counted down from this edge: for a size
    // of 94 it is 47, which puts the title at 40 and the buttons at 28.
    const float top = size.y / 2;
    UiNode title = root.Child("Title").Pos(4, top - 7).Size(size.x - 20, 10).Text("LEADERBOARD", "Name");
    root.Child("Icon").Pos(-size.x / 2 + 12, top - 7).Size(9, 9).Image("Art/UI/Icons/Leaderboard");
    (void)title;

    // The two views, side by side under the title.
    UiNode global = root.Child("BtnGlobal")
                        .Pos(-27, top - 19)
                        .Size(48, 10)
                        .Image("Art/UI/Tabs/TabBlue")
                        .Button()
                        .Bind(board->globalBtn);
    // Made as a separate child rather than with Label(), so that the text itself can be bound and
    // not just the button.
    global.Child("Text").Fill().Text("GLOBAL", "Button").Bind(board->globalLabel);
    UiNode friends = root.Child("BtnFriends")
                         .Pos(27, top - 19)
                         .Size(48, 10)
                         .Image("Art/UI/Tabs/TabGreen")
                         .Button()
                         .Bind(board->friendsBtn);
    friends.Child("Text").Fill().Text("FRIENDS", "Button").Bind(board->friendsLabel);

    // The board itself: the top slot, the dots, then the rows in a column.
    UiNode body = root.Child("Board").Fill();
    body.rect()->SetOffsetMin({4, 4});
    // The view buttons end 24 below the top edge (19 plus half their height), so 26 leaves a gap
    // of 2 under them.
    body.rect()->SetOffsetMax({-4, -26});
    UiNode panelNode = body;
    auto* panel = panelNode.go()->AddComponent<LeaderboardPanel>();
    // Only the path is stored here; the row itself is registered under it by Register.
    panel->rowTemplate = Prefab{kLeaderboardRow};
    UiNode topScore = body.Child("TopScore").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos(0, 0);
    auto* topLine = topScore.go()->AddComponent<LeaderboardRow>();
    RowLayout(topScore, *topLine);
    panel->topScore = topLine;
    // The top slot and the dots start hidden, while the loading label starts visible, so a new
    // board shows just its title, buttons and "Loading".
    topScore.Active(false);
    UiNode dots = body.Child("Dots")
                      .Anchor({0.5f, 1})
                      .Pos(0, -kRowHeight - 3)
                      .Size(12, 4)
                      .Image("Art/UI/Icons/Dots")
                      .Bind(panel->dots);
    dots.Active(false);
    UiNode rows = body.Child("Rows").Fill();
    // Clears the top slot and the dots: the slot ends at 11, the dots cover 12 to 16 and the rows
    // start at 17. A board 94 high has a body of 64, which leaves 47 here, exactly four rows with
    // gaps of 1.
    rows.rect()->SetOffsetMax({0, -kRowHeight - 6});
    auto* column = rows.go()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 1;
    // A short list gathers under the top slot instead of floating in the middle.
    column->SetChildAlignment(TextAnchor::UpperCenter);
    panel->rows = rows.go();
    body.Child("LoadingText").Fill().Text("Loading", "Body").Bind(panel->loadingTxt);
    board->panel = panel;
    return root;
}

// Fills every member of `parts`. The whole screen, dim included, hangs under `parts.screen`, so
// switching that one object off uncovers the game.
void StartScreen(const UiNode& canvas, const std::string& title, StartParts& parts) {
    UiNode screen = canvas.Child("StartScreen").Fill().Image().Color(kWindowDim).Taps().Bind(parts.screen);
    UiNode panel = screen.Child("Panel").Pos(0, -26).Size(236, 118).Image(kPanel);
    panel.Child("TitleText").Anchor({0.5f, 1}).Pos(0, -9).Size(220, 14).Text(title, "Heading");
    UiNode left = panel.Child("Left").Anchor({0, 0.5f}).Pos(56, -8).Size(100, 90);
    UiNode last = left.Child("LastScoreText").Pos(0, 10).Size(90, 12).Text("", "Title").Bind(parts.lastScoreText);
    // A child of the score text, so hiding `lastScoreText`'s object hides the label as well.
    last.Child("LastScoreLabel").Pos(0, 12).Size(90, 10).Text("LAST SCORE", "Name");
    left.Child("BtnStart")
        .Pos(0, -16)
        .Size(64, 20)
        .Image(kBtnGreen)
        .Button()
        .Label("START", "Button")
        .Bind(parts.startBtn);
    // The 56 here counts from the panel's middle, while the left group's counts from its left
    // edge. In a panel 236 wide the group covers 6 to 106 and the board 118 to 230, leaving 6 at
    // both sides.
    Leaderboard(panel, {112, 94}, parts.leaderboard).Pos(56, -8);
}

// `multiplierText` is only the first text; later changes go through the bound `multiplier`, as the
// score's do through `score`. Both references are overwritten.
void ScoreBand(const UiNode& canvas, Ref<Text>& score, Ref<Text>& multiplier, const std::string& multiplierText) {
    UiNode band = canvas.Child("ScoreBand").Corner({0, 1}).Pos(28, -6).Size(78, 18).Image(kPanelDark);
    band.Child("ScoreText")
        .Anchor({0, 0.5f})
        .Pivot({0, 0.5f})
        .Pos(5, 0)
        .Size(50, 12)
        .Text("Score: 0", "LargeLeft")
        .Bind(score);
    band.Child("MultiplierText")
        .Anchor({1, 0.5f})
        .Pivot({1, 0.5f})
        .Pos(-4, 0)
        .Size(20, 12)
        .Text(multiplierText, "Name")
        .Bind(multiplier);
}

// `text` is what the clock shows until the game writes to `timer`; nothing here counts.
void TimerBand(const UiNode& canvas, Ref<Text>& timer, const std::string& text) {
    UiNode band = canvas.Child("TimerBand").Corner({0.5f, 1}).Pos(0, -6).Size(44, 18).Image(kPanelDark);
    band.Child("TimerText").Fill().Text(text, "Title").Bind(timer);
}

}  // namespace MiniGameScreens
