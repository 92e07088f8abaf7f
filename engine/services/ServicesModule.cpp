// SPDX-License-Identifier: MIT
// Installs the services subsystem and registers its components.
#include "engine/services/ServicesModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/data/TypeBuilder.h"
#include "engine/services/Clipboard.h"
#include "engine/services/OpenUrl.h"
#include "engine/services/ShareChannel.h"

namespace lh {

void installServices(Engine& engine) {
    [[maybe_unused]] ComponentRegistry& r = engine.registry();
    // No Java bridge here: the Android glue hands one over; elsewhere the share goes to the
    // platform's send mechanism, or to the clipboard.
    auto& shares = engine.addSubsystem<ShareChannel>();
    engine.hooks().share = [&shares](std::string_view name) { return shares.shareCounter(name); };
    engine.addSubsystem<Clipboard>(engine.log(), engine.headless() ? Clipboard::Mode::Memory : Clipboard::Mode::System,
                                   engine.platform());
    // Tests and scenarios run headless: links are logged and recorded, no browser starts.
    engine.addSubsystem<OpenUrl>(engine.log(), engine.headless() ? OpenUrl::Mode::DryRun : OpenUrl::Mode::Launch,
                                 engine.platform());
}

}  // namespace lh
