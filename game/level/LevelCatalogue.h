// SPDX-License-Identifier: MIT
// The level catalogue: every fact the game holds about a level besides its layout, one entry a
// level, read from prefabs/levels/catalogue.json, which the level generator writes from its level
// list. Level set-up applies each level's row from it, the run takes its par time and which levels
// keep records, the brief its line, the command line which levels there are.
//
// The entries record the game's rules as they stand, quirks included: level 11 cannot be chosen,
// levels 11 and 12 have no row, levels 1 and 12 to 15 start without their unlock key. The rules
// themselves stay with the components that follow them (level selection's buttons, the arrows,
// each finish zone's unlock range); the catalogue says what they give for each level, and the
// tests hold the two together.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lh {
class Engine;
}

namespace game {

class LevelCatalogue {
public:
    enum class Sky { Day, Evening, Night };
    enum class Weather { None, Rain, Dust, Snow };
    // The finish component of a level's layout: levecompleted, Garagegetcrashedcar, GETHELICOPTERLEVEL9.
    enum class Finish { None, General, Garage, Helicopter };

    // What level set-up applies in the first frame of the level (LevelManager gives the order).
    struct Row {
        int levelObject = -1;    // the entry of LevelManager.levels shown; -1: none
        bool greenery = false;   // greenery ground textures (a snow row brings its own)
        std::string cargo;       // the truck's child shown as the load; "": none
        bool lightOff = false;   // the directional light's intensity set to 0
        std::optional<Sky> sky;  // the ambient intensity, then the sky material; none: as the scene has them
        Weather weather = Weather::None;
        int startPoint = 0;  // the truck is put at LevelManager.PosN; 0: it stays where the scene put it
        bool hideStartMarker = false;
    };

    struct Level {
        int number = 0;
        bool selectable = false;   // level selection has a button operation for it
        bool needsUnlock = false;  // its button starts it only once its unlock key holds 1
        std::optional<Row> row;    // none: the level gets no set-up, the scene stays as built
        int arrow = 0;             // the guidance arrow it shows (arrowlvlN); 0: none
        std::string brief;         // the one line shown as it starts; "": none
        float par = 0;             // seconds a careful drive takes at most; 0: no par time
        Finish finish = Finish::None;
        int unlocks = 0;    // the level whose unlock key its finish writes; 0: none
        bool dark = false;  // driven at dusk or at night
    };

    // The catalogue of an assets folder, read once per folder for the whole process.
    static const LevelCatalogue& forAssets(const std::filesystem::path& assetsDir);
    // The catalogue of the engine's assets folder.
    static const LevelCatalogue& of(const lh::Engine& engine);
    // Reads a catalogue file afresh. An entry with a bad value is left out, with one error line
    // naming the file, the level and the field; a file that cannot be read gives no levels.
    static LevelCatalogue load(const std::filesystem::path& file);
    static std::filesystem::path fileIn(const std::filesystem::path& assetsDir);

    // The level of that number, or nullptr when the catalogue has none.
    const Level* find(int number) const;
    const std::vector<Level>& levels() const { return levels_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // How many entries of LevelManager.levels the rows rely on: one past the highest they show.
    int levelObjectsNeeded() const;
    // What a level number may be, for a message: "a level from 1 to 15".
    std::string describeLevels() const;

    // The component name of a finish kind, as the scenes spell it ("" for none).
    static const char* finishName(Finish finish);

private:
    std::vector<Level> levels_;
    std::vector<std::string> errors_;
};

}  // namespace game
