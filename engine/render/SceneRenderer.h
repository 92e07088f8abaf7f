// The windowed game's renderer: each frame's draw pass builds the DrawList from the scenes and
// draws it with the forward renderer into the window, and the retained UI gets the same textures
// for its images. Installed only when the engine has a window; it does nothing until initGl() has
// run with the window's GL context current.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/ForwardRenderer.h"

namespace lh {

class Engine;

class SceneRenderer : public Subsystem {
public:
    explicit SceneRenderer(Engine& engine);
    ~SceneRenderer() override;

    // Starts the GL side (shaders, shadow map of shadowMapSize texels) and hands the retained UI
    // its texture look-up. false with error when the shaders could not be made.
    bool initGl(std::string& error, int shadowMapSize = 1024);
    // Frees every GL resource and takes the look-up back; call before the context goes.
    void shutdownGl();
    bool glReady() const { return builder_ != nullptr; }

    // Draws this frame's scene over the whole window (engine.input()'s screen size in pixels).
    void draw() override;
    void sceneLoaded(Scene& scene) override;

    const gfx::FrameStats& stats() const { return renderer_.stats(); }
    const gfx::DrawList& lastList() const { return list_; }
    gfx::DrawBudget& budget();

private:
    Engine& engine_;
    gfx::ForwardRenderer renderer_;
    std::unique_ptr<gfx::DrawListBuilder> builder_;
    gfx::DrawList list_;
    gfx::DrawBudget budget_;
    bool reportNextFrame_ = true;  // one log line on the first frame of each scene
};

}  // namespace lh
