// SPDX-License-Identifier: MIT
// Installs the ui subsystems (immediate-mode GUI, then the retained UI drawn in its frame) and
// registers their components.
#include "engine/ui/UiModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/BindingRow.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/OptionRow.h"
#include "engine/ui/OptionsMenu.h"
#include "engine/ui/OptionsSystem.h"
#include "engine/ui/SplashScreen.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMenu.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace lh {

void installUi(Engine& engine) {
    ComponentRegistry& r = engine.registry();
    engine.addSubsystem<ImmediateGui>(engine);
    // The options take a key being bound before the menus see it.
    OptionsSystem& options = engine.addSubsystem<OptionsSystem>(engine);
    UiSystem& ui = engine.addSubsystem<UiSystem>(engine);
    ui.keysTaken = [&options] { return options.capturing(); };
    options.applyAll();
    engine.addSubsystem<Toast>(engine);  // notes drawn over the GUI
    r.add<SplashScreen>("SplashScreen", &SplashScreen::reflect);
    r.add<UiCanvas>("UiCanvas", &UiCanvas::reflect);
    r.add<UiRect>("UiRect", &UiRect::reflect);
    r.add<UiImage>("UiImage", &UiImage::reflect);
    r.add<UiText>("UiText", &UiText::reflect);
    r.add<UiButton>("UiButton", &UiButton::reflect);
    r.add<KeyBinding>("KeyBinding", &KeyBinding::reflect);
    r.add<UiMenu>("UiMenu", &UiMenu::reflect);
    r.add<OptionsMenu>("OptionsMenu", &OptionsMenu::reflect);
    r.add<OptionRow>("OptionRow", &OptionRow::reflect);
    r.add<BindingRow>("BindingRow", &BindingRow::reflect);
    r.add<OnScreenControl>("OnScreenControl", &OnScreenControl::reflect);
}

}  // namespace lh
