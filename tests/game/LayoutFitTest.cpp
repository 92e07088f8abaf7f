// SPDX-License-Identifier: MIT
// The menus and the level interface fit every screen from 4:3 to 21:9 and phone sizes: over a table
// of sizes and every panel a player can open, no two buttons a finger could press overlap, none
// hangs off the screen, and the banner covers none of them. And the words fit: in every language,
// at the largest text size, every text fits its box (shrunk or wrapped as the UI draws it), no two
// texts collide, no text covers a button it is not on, and the overlays of a level (the brief,
// the recovery prompt, the frame-time panel) cover neither each other nor the driving display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <memory>

#include <imgui.h>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Translations.h"
#include "engine/desktop/FontLookup.h"
#include "engine/ui/OptionsSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiOverlaySlots.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextFit.h"
#include "game/flow/LevelsController.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelRun.h"
#include "tests/TestEngine.h"

namespace {

// Boots a TestEngine for each test, switches on the panels of a screen, writes a screen size into
// the input and then asks UiSystem for its layout. The node rectangles that come back are compared
// in pixels, with y counted upwards from the bottom edge. The text test also builds a font atlas
// without a window, and drawn() repeats the painter's line placement to find the ink of a text.
// The tests share the static LevelsController::LevelNo, which has to be written before scene 2 is
// loaded. Panels changed for one screen are put back before the next.
struct Size {
    int w, h;
};
// 4:3, 16:9 and 16:10 monitors, 21:9, and landscape phones from small to tall.
const Size kSizes[] = {{640, 480},   {800, 600},   {1024, 768},  {1280, 720},  {1366, 768}, {1440, 900},
                       {1920, 1080}, {2560, 1080}, {3440, 1440}, {568, 320},   {854, 480},  {960, 540},
                       {1334, 750},  {1600, 720},  {2340, 1080}, {2400, 1080}, {2778, 1284}};

// Panels shown over the scene's own start, by object path; the rest keep the scene's state.
struct Screen {
    // Goes into the failure trace, and the text test also compares it with a literal to pick out
    // the screen that must show every overlay, so renaming that entry means changing both places.
    const char* name;
    // The index given to loadNow: 1 for the menus, 2 for a level. The scene is reloaded when this
    // differs from the entry before, so entries of one scene are best kept together.
    int scene;
    // Applied in list order, then undone by setting the opposite state. An object in show should
    // therefore start inactive and one in hide active; otherwise the next screen of the same scene
    // would inherit a changed start.
    std::vector<const char*> show, hide;
};
const Screen kScreens[] = {
    {"main menu", 1, {}, {}},
    {"exit question", 1, {"/MenuCanvas/ExitPanel"}, {}},
    {"garage", 1, {"/MenuCanvas/ColorPanel"}, {"/MenuCanvas/MainPanel"}},
    {"level selection", 1, {"/MenuCanvas/LevelSelectionPanel"}, {"/MenuCanvas/MainPanel"}},
    {"options", 1, {"/OptionsUI/Options"}, {}},
    {"key bindings", 1, {"/OptionsUI/Bindings"}, {}},
    {"controls help", 1, {"/OptionsUI/Help"}, {}},
    {"driving", 2, {}, {}},
    {"paused", 2, {"/LevelUI/PausePanel"}, {}},
    {"level complete", 2, {"/LevelUI/LevelCompletePanel"}, {}},
    {"level failed", 2, {"/LevelUI/LevelFailPanel"}, {}},
    {"options over the pause", 2, {"/LevelUI/PausePanel", "/OptionsUI/Options"}, {}},
};

// Strict comparisons, so rectangles that merely touch are apart: x from 0 to 100 beside x from 100
// to 200 fails on 100 < 100.
bool overlap(const lh::ScreenRect& a, const lh::ScreenRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The casts cut off fractions, so a reported overlap of less than a pixel can print edges that
// look equal: 99.6 appears as 99.
std::string describe(const lh::ScreenRect& r) {
    return "[" + std::to_string(static_cast<int>(r.x0)) + "," + std::to_string(static_cast<int>(r.y0)) + " .. " +
           std::to_string(static_cast<int>(r.x1)) + "," + std::to_string(static_cast<int>(r.y1)) + "]";
}

TEST(LayoutFit, NoButtonOverlapsAnotherOrTheBannerAtAnySize) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te.run(1.5f);  // the banner has loaded
    auto& ui = *te->subsystem<lh::UiSystem>();
    ASSERT_TRUE(ui.bannerArea && ui.bannerArea()) << "no banner on screen to lay out around";
    // The level scene is set up from this static, so it is written before the first load of scene
    // 2.
    game::LevelsController::LevelNo = 1;
    // No scene has this index, so the first entry is sure to load its scene.
    int loaded = -1;
    for (const Screen& s : kScreens) {
        if (s.scene != loaded) {
            ASSERT_TRUE(te->scenes().loadNow(s.scene));
            te.frames(1);
            loaded = s.scene;
        }
        for (const char* p : s.show) te.find(p)->setActive(true);
        for (const char* p : s.hide) te.find(p)->setActive(false);
        for (const Size& z : kSizes) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(z.w) + "x" + std::to_string(z.h));
            // The size goes in before layout() and bannerArea() are asked, since both answers
            // depend on it. Asking first would check the rectangles of the previous size.
            te->input().screenWidth = z.w;
            te->input().screenHeight = z.h;
            const lh::UiLayout& layout = ui.layout();
            const auto banner = ui.bannerArea();
            ASSERT_TRUE(banner);
            std::vector<const lh::UiNode*> pressable;
            for (const lh::UiNode& n : layout.nodes()) {
                if (!n.button || !n.button->usable()) continue;
                const lh::Vec2 centre{(n.rect.x0 + n.rect.x1) / 2, (n.rect.y0 + n.rect.y1) / 2};
                // The hit test decides what a finger can reach: if a dialog lies over a button,
                // the centre answers with something else and the button is left out. Without this,
                // the level's controls would be reported as overlapping the buttons of the pause
                // dialog.
                if (layout.buttonAt(centre) == n.button) pressable.push_back(&n);
            }
            // With an empty list the loops below would pass without having compared anything.
            EXPECT_FALSE(pressable.empty());
            for (size_t i = 0; i < pressable.size(); ++i) {
                const lh::UiNode& a = *pressable[i];
                const std::string name = a.object->path() + " " + describe(a.rect);
                EXPECT_FALSE(overlap(a.rect, *banner)) << name << " is under the banner " << describe(*banner);
                // Edges may lie exactly on the border: at 640x480 a button ending at x = 640 still
                // passes.
                EXPECT_TRUE(a.rect.x0 >= 0 && a.rect.y0 >= 0 && a.rect.x1 <= static_cast<float>(z.w) &&
                            a.rect.y1 <= static_cast<float>(z.h))
                    << name << " is off the screen";
                // Starting at i + 1 compares each pair once and never a button with itself; four
                // buttons give six comparisons.
                for (size_t j = i + 1; j < pressable.size(); ++j)
                    EXPECT_FALSE(overlap(a.rect, pressable[j]->rect))
                        << name << " overlaps " << pressable[j]->object->path() << " " << describe(pressable[j]->rect);
            }
        }
        // The scene is kept for the next entry, so the panels go back to their starting state
        // here.
        for (const char* p : s.show) te.find(p)->setActive(false);
        for (const char* p : s.hide) te.find(p)->setActive(true);
    }
}

// On a wide screen the banner fits between the controls: nothing moves from where the touch
// scenarios and players' thumbs expect it.
TEST(LayoutFit, AtSixteenByNineTheControlsStayWhereTheyWere) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te.run(1.5f);
    game::LevelsController::LevelNo = 1;
    ASSERT_TRUE(te->scenes().loadNow(2));
    te.frames(1);
    // Driving and paused alike: a dialog shown must not make the controls under it jump.
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "driving");
        // The loop ends on true, so the pause panel is still shown when the 4:3 part below takes
        // its layout.
        te.find("/LevelUI/PausePanel")->setActive(paused);
        const lh::UiLayout& layout = te->subsystem<lh::UiSystem>()->layout();
        const int i = layout.find(*te.find("/LevelUI/Controls/Pedals/GasButton"));
        ASSERT_GE(i, 0);
        const lh::ScreenRect r = layout.nodes()[static_cast<size_t>(i)].rect;
        // The test has written no screen size up to here, so these pixel values hold for the size
        // the engine starts with. A deliberate move of the pedal, or another starting size, needs
        // new numbers.
        EXPECT_FLOAT_EQ(r.x0, 1100);
        EXPECT_FLOAT_EQ(r.y0, 25);
    }
    // At 4:3 the same pedal sits above the banner.
    te->input().screenWidth = 800;
    te->input().screenHeight = 600;
    const lh::UiLayout& small = te->subsystem<lh::UiSystem>()->layout();
    const auto banner = te->subsystem<lh::UiSystem>()->bannerArea();
    ASSERT_TRUE(banner);
    const int j = small.find(*te.find("/LevelUI/Controls/Steering/RightButton"));
    ASSERT_GE(j, 0);
    // As y grows upwards, y1 is the banner's top edge and y0 the button's lower one; sharing that
    // edge is allowed.
    EXPECT_GE(small.nodes()[static_cast<size_t>(j)].rect.y0, banner->y1);
}

// The UI's own font, built on the CPU as the window builds it (same file, size and characters).
struct UiFont {
    // Owns the font that the pointer below refers to, so this struct has to outlive every use of
    // the font.
    std::unique_ptr<ImFontAtlas> atlas = std::make_unique<ImFontAtlas>();
    // ImGui keeps a pointer to the ranges instead of copying them, and reads them when the atlas
    // is built. A member keeps the array alive until then.
    ImVector<ImWchar> ranges;
    // Stays null when no font file is found; the caller must test it before use, and skips the
    // test in that case.
    ImFont* font = nullptr;
    explicit UiFont(const lh::Translations& t) {
        lh::UiPainter::glyphRanges(t, ranges);
        const std::string file = lh::findFontFile("DejaVu Sans:bold");
        if (file.empty()) return;
        ImFontConfig config;
        config.OversampleH = 1;
        font = atlas->AddFontFromFileTTF(file.c_str(), 48.0f, &config, ranges.Data);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels makes ImGui build the atlas, which fills in the glyph table that
        // measuring needs. The pixels themselves are not used.
        atlas->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
};

bool isAncestor(const lh::Object* a, const lh::Object* b) {
    // Starts at b itself, so an object counts as its own ancestor. The collision checks rely on it
    // to pass over a text and a button that sit on the same object.
    for (const lh::Object* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// What a text looks like on screen: its box, the ink of its fitted lines and whether it fits.
struct DrawnText {
    // Points into the layout's node list, so a DrawnText is good only as long as that list stays
    // unchanged; the texts are gathered anew for each size.
    const lh::UiNode* node;
    std::string shown;
    lh::ScreenRect box, ink;
    lh::UiTextFit::Result fit;
};

DrawnText drawn(const lh::UiNode& n, const lh::UiPainter& painter, ImFont& font, float screenHeight, float textScale) {
    DrawnText d{&n, std::string(painter.shownText(*n.text)), {}, {}, {}};
    // The size asked for, before any shrinking: a text of size 20 at a text scale of 1.5 on a node
    // scaled by 0.5 asks for 15 px.
    const float size = n.text->size * textScale * n.scale;
    // The painter counts y downwards, so the edges swap as they are flipped. On a screen 720 high,
    // a node from y 25 to 125 becomes 595 to 695.
    const ImVec2 a(n.rect.x0, screenHeight - n.rect.y1), b(n.rect.x1, screenHeight - n.rect.y0);
    const lh::UiPainter::Box box = lh::UiPainter::textBox(n, a, b, size);
    std::vector<lh::UiTextFit::Line> lines;
    // Fills lines with byte ranges of d.shown and may settle on a smaller size than asked, so
    // everything below uses d.fit.size and not size.
    d.fit = lh::UiTextFit::fit(font, d.shown, size, box.x1 - box.x0, box.y1 - box.y0, lines);
    d.box = {box.x0, screenHeight - box.y1, box.x1, screenHeight - box.y0};
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    // The middle of the widest line, around which the ink rectangle is built. In a box from 100 to
    // 300 with a widest line of 80, left gives 140, right 260 and centred 200.
    const float cx = n.text->align == lh::UiTextAlign::Left    ? box.x0 + widest / 2
                     : n.text->align == lh::UiTextAlign::Right ? box.x1 - widest / 2
                                                               : (box.x0 + box.x1) / 2;
    // The glyphs' own top and bottom, on the lines as the painter places them.
    const float lineHeight = d.fit.size * lh::UiTextFit::kLineSpacing;
    const float top =
        (box.y0 + box.y1) / 2 - lineHeight * static_cast<float>(lines.size()) / 2 + (lineHeight - d.fit.size) / 2;
    const float scale = d.fit.size / font.FontSize;
    // Starts inside out, so the first visible glyph replaces both values and a text without any
    // can be recognised afterwards.
    float inkTop = 1e9f, inkBottom = -1e9f;
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t at = lines[i].begin; at < lines[i].end;) {
            const char32_t c = lh::nextCodePoint(d.shown, at);
            // The range test comes before the cast, because a 16-bit ImWchar would turn a higher
            // code point into another character. The lookup without fallback gives null for a
            // missing glyph, not the replacement's shape.
            const ImFontGlyph* g = c < 0x10000 ? font.FindGlyphNoFallback(static_cast<ImWchar>(c)) : nullptr;
            if (!g || !g->Visible) continue;
            inkTop = std::min(inkTop, top + lineHeight * static_cast<float>(i) + g->Y0 * scale);
            inkBottom = std::max(inkBottom, top + lineHeight * static_cast<float>(i) + g->Y1 * scale);
        }
    // Nothing visible, as with a text of spaces: the ink becomes a flat line at the top instead of
    // keeping the huge starting values.
    if (inkTop > inkBottom) inkTop = inkBottom = top;
    d.ink = {cx - widest / 2, screenHeight - inkBottom, cx + widest / 2, screenHeight - inkTop};
    return d;
}

// Lets rectangles run into each other by up to slack pixels. With a slack of 1, a box ending at
// 100 and one starting at 99.5 do not collide, as 100.5 < 100 fails. A slack of 0 gives the same
// answer as overlap().
bool overlapBy(const lh::ScreenRect& a, const lh::ScreenRect& b, float slack) {
    return a.x0 + slack < b.x1 && b.x0 + slack < a.x1 && a.y0 + slack < b.y1 && b.y0 + slack < a.y1;
}

TEST(LayoutFit, EveryTextFitsInEveryLanguageAtTheLargestTextSize) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te.run(1.5f);
    auto& ui = *te->subsystem<lh::UiSystem>();
    const lh::OptionInfo* sizes = lh::OptionsSystem::find("ui.textScale");
    ASSERT_TRUE(sizes);
    // Takes the last listed value as the largest, so the option's values must stay in rising order
    // and be readable as numbers; std::stof throws on anything else.
    const float largest = std::stof(sizes->values.back());
    UiFont font(te->translations());
    if (!font.font) GTEST_SKIP() << "no DejaVu Sans Bold on this machine";
    lh::UiPainter painter;
    // The painter is given the engine's own translations object, the same one that choose()
    // changes below, so shownText follows the language of each pass.
    painter.translations = &te->translations();
    game::LevelsController::LevelNo = 3;

    // The screens above, a level's overlays all up at once, and the loading panels.
    std::vector<Screen> screens(std::begin(kScreens), std::end(kScreens));
    screens.push_back(
        {"driving, brief and recovery prompt", 2, {"/LevelUI/BriefBanner", "/LevelUI/Recovery/RecoverPrompt"}, {}});
    screens.push_back({"level loading",
                       1,
                       {"/MenuCanvas/LevelSelectionPanel", "/MenuCanvas/LevelSelectionPanel/LoadingPanel"},
                       {"/MenuCanvas/MainPanel"}});
    // Fewer sizes than kSizes, because each one is multiplied by the languages, the screens and
    // the briefs.
    const Size kTextSizes[] = {{1280, 720}, {800, 600}, {2560, 1080}, {854, 480}};
    const std::vector<std::string> briefs = [&] {
        std::vector<std::string> out;
        // Empty briefs draw nothing and are left out. At least one must remain, since screens
        // without a visible brief use the first.
        for (const auto& l : game::LevelCatalogue::of(te.engine()).levels())
            if (!l.brief.empty()) out.push_back(l.brief);
        return out;
    }();
    // The level's overlays: none may cover another, nor the driving display or its buttons.
    const std::vector<std::string> overlays = {"/LevelUI/BriefBanner", "/LevelUI/Recovery/RecoverPrompt",
                                               "/LevelUI/DrivingDisplay", "/LevelUI/PauseButton",
                                               "/LevelUI/SwitchControlsButton"};
    int checked = 0;
    for (const lh::ShippedLanguage& language : lh::Translations::shipped()) {
        te->translations().choose(language.code, {}, te->log());
        // Reset for each language, so the scene is loaded again after the choice and no text
        // written under the previous language stays.
        int loaded = -1;
        for (const Screen& s : screens) {
            if (s.scene != loaded) {
                ASSERT_TRUE(te->scenes().loadNow(s.scene));
                te.frames(1);
                loaded = s.scene;
            }
            for (const char* p : s.show) te.find(p)->setActive(true);
            for (const char* p : s.hide) te.find(p)->setActive(false);
            te.frames(1);  // the texts the code writes (the controls help, the bindings, the display)
            // The brief shown at its longest, and a finished run's results in full.
            std::vector<std::string> variants = {""};
            // These two panels hold the brief texts written below, so they are run with every
            // brief in the catalogue. The string_view makes the comparison one of characters;
            // comparing the pointers would not.
            const bool briefShown = std::any_of(s.show.begin(), s.show.end(), [](const char* p) {
                return std::string_view(p) == "/LevelUI/BriefBanner" || std::string_view(p) == "/LevelUI/PausePanel";
            });
            if (s.scene == 2) variants = briefShown ? briefs : std::vector<std::string>{briefs.front()};
            for (const std::string& brief : variants) {
                if (s.scene == 2) {
                    // Written after the frame above, with no further frame before the layouts are
                    // measured, so the level's own code gets no turn to replace the text.
                    for (const char* p : {"/LevelUI/BriefBanner", "/LevelUI/PausePanel/Dialog/Brief"})
                        te.find(p)->getComponent<lh::UiText>()->text = brief;
                    auto* results = te.find("/LevelUI/LevelCompletePanel/Dialog/Results")->getComponent<lh::UiText>();
                    // The text is put together from strings already passed through tr(), so it
                    // must not be looked up as a key a second time.
                    results->translate = false;
                    results->text =
                        lh::format(te->translations().tr("%s   cargo %d/%d   recoveries %d"), "12:34.5", 12, 12, 10) +
                        "\n" + lh::format(te->translations().tr("best %s"), "12:34.5");
                }
                for (const Size& z : kTextSizes) {
                    SCOPED_TRACE(std::string(language.code) + ", " + s.name + " at " + std::to_string(z.w) + "x" +
                                 std::to_string(z.h) + (brief.empty() ? "" : ", brief \"" + brief + "\""));
                    te->input().screenWidth = z.w;
                    te->input().screenHeight = z.h;
                    const lh::UiLayout& layout = ui.layout();
                    std::vector<DrawnText> texts;
                    for (const lh::UiNode& n : layout.nodes())
                        if (n.text && !n.text->text.empty() && n.text->color.a > 0)
                            texts.push_back(drawn(n, painter, *font.font, static_cast<float>(z.h), largest));
                    // What a panel drawn above hides (a dialog over the level, the options over
                    // the pause panel) is not on screen to collide with anything.
                    const auto& nodes = layout.nodes();
                    // Later nodes are drawn on top, so the search starts just after n. Its index
                    // comes from a pointer difference, which is valid only if n is an element of
                    // nodes itself.
                    auto hidden = [&](const lh::UiNode& n, const lh::ScreenRect& r) {
                        for (size_t j = static_cast<size_t>(&n - nodes.data()) + 1; j < nodes.size(); ++j) {
                            const lh::UiNode& above = nodes[j];
                            if (!above.image || above.image->color.a < 0.5f || isAncestor(above.object, n.object))
                                continue;
                            // One image must cover the whole rectangle. A text that is partly
                            // covered, or covered by two images side by side, still counts as
                            // visible.
                            if (above.rect.x0 <= r.x0 && above.rect.y0 <= r.y0 && above.rect.x1 >= r.x1 &&
                                above.rect.y1 >= r.y1)
                                return true;
                        }
                        return false;
                    };
                    std::vector<const lh::UiNode*> pressable;
                    for (const lh::UiNode& n : nodes) {
                        if (!n.button || !n.button->usable()) continue;
                        const lh::Vec2 centre{(n.rect.x0 + n.rect.x1) / 2, (n.rect.y0 + n.rect.y1) / 2};
                        if (layout.buttonAt(centre) == n.button) pressable.push_back(&n);
                    }
                    for (const DrawnText& t : texts) {
                        ++checked;
                        const std::string name = t.node->object->path() + " \"" + t.shown + "\"";
                        EXPECT_TRUE(t.fit.fits)
                            << name << " overflows its box " << describe(t.box) << " (needs "
                            << static_cast<int>(t.fit.width) << "x" << static_cast<int>(t.fit.height) << " at "
                            << static_cast<int>(t.fit.size) << " px)";
                        for (size_t at = 0; at < t.shown.size();) {
                            const char32_t c = lh::nextCodePoint(t.shown, at);
                            if (c != '\n')
                                EXPECT_TRUE(c < 0x10000 && font.font->FindGlyphNoFallback(static_cast<ImWchar>(c)))
                                    << name << ": no glyph for U+" << std::hex << static_cast<unsigned>(c);
                        }
                        // Comes after the fit and glyph checks, so hidden texts must still fit and
                        // have their glyphs; they are excused only from collisions.
                        if (hidden(*t.node, t.ink)) continue;
                        // Comparing addresses within the one vector takes each pair once and
                        // leaves out a text paired with itself.
                        for (const DrawnText& u : texts)
                            if (&u < &t && !isAncestor(u.node->object, t.node->object) &&
                                !isAncestor(t.node->object, u.node->object) && !hidden(*u.node, u.ink))
                                EXPECT_FALSE(overlapBy(t.ink, u.ink, 1))
                                    << name << " " << describe(t.ink) << " collides with " << u.node->object->path()
                                    << " \"" << u.shown << "\" " << describe(u.ink);
                        for (const lh::UiNode* b : pressable)
                            if (!isAncestor(b->object, t.node->object) && !isAncestor(t.node->object, b->object))
                                EXPECT_FALSE(overlapBy(t.ink, b->rect, 1))
                                    << name << " " << describe(t.ink) << " covers the button " << b->object->path()
                                    << " " << describe(b->rect);
                    }
                    if (s.scene != 2) continue;
                    std::vector<std::pair<std::string, lh::ScreenRect>> shown;
                    for (const std::string& o : overlays) {
                        const int i = layout.find(*te.find(o));
                        if (i >= 0) shown.emplace_back(o, layout.nodes()[static_cast<size_t>(i)].rect);
                    }
                    // Has to come before the frame-time panel is added, as the count is compared
                    // with the overlays alone. It catches an overlay that the search above skipped
                    // for not being in the layout.
                    if (std::string_view(s.name) == "driving, brief and recovery prompt")
                        EXPECT_EQ(shown.size(), overlays.size()) << "an overlay is not on screen to be checked";
                    // This rectangle counts y downwards, hence the flip below: on a screen 720
                    // high, 10 to 60 becomes 660 to 710.
                    const lh::UiOverlaySlots::Rect f3 =
                        lh::UiOverlaySlots::frameStats(static_cast<float>(z.w), static_cast<float>(z.h));
                    shown.emplace_back(
                        "the frame-time panel (F3)",
                        lh::ScreenRect{f3.x0, static_cast<float>(z.h) - f3.y1, f3.x1, static_cast<float>(z.h) - f3.y0});
                    for (size_t i = 0; i < shown.size(); ++i)
                        for (size_t j = i + 1; j < shown.size(); ++j)
                            EXPECT_FALSE(overlapBy(shown[i].second, shown[j].second, 0))
                                << shown[i].first << " " << describe(shown[i].second) << " covers " << shown[j].first
                                << " " << describe(shown[j].second);
                }
                if (s.scene != 2) break;
            }
            for (const char* p : s.show) te.find(p)->setActive(false);
            for (const char* p : s.hide) te.find(p)->setActive(true);
        }
    }
    // Counts a text again for each language, size and brief, and guards against a run that passes
    // because hardly anything was drawn.
    EXPECT_GT(checked, 1000) << "the screens showed no texts";
}

}  // namespace
