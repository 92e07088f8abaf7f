// SPDX-License-Identifier: MIT
// The windowed game's renderer: each frame's draw pass builds the DrawList from the scenes and
// draws it with the forward renderer into the window, and the retained UI gets the same textures
// for its images. Installed only when the engine has a window; it does nothing until initGl() has
// run with the window's GL context current. On software GL (Mesa's llvmpipe) it draws less: the
// scene at 0.6 of the window's resolution, a coarser ground mesh, fewer weather particles, no
// shadows under the night sky, a smaller shadow map.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/gl/ForwardRenderer.h"
#include "engine/gl/ScaledTarget.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/DrawListBuilder.h"
#include "engine/scene/DynamicResolution.h"

namespace lh {

class Engine;

class SceneRenderer : public Subsystem {
public:
    explicit SceneRenderer(Engine& engine);
    ~SceneRenderer() override;

    // Starts the GL side (shaders in the context's dialect, shadow map of shadowMapSize texels; 0:
    // the machine's size) and hands the retained UI its texture look-up. The setting
    // render.shadowMapSize (a power of two from 256 to 4096) overrides the size. false with error
    // when the shaders could not be made.
    bool initGl(const GlContextSpec& gl, std::string& error, int shadowMapSize = 0);
    int shadowMapSize() const { return renderer_.shadowMapSize(); }
    // Frees every GL resource and takes the look-up back; call before the context goes.
    void shutdownGl();

    // Makes the meshes and textures of the scenes loaded now, so the first frame draws instead of
    // uploading (the window's start calls it; later scenes upload in their first frame).
    void prepare();
    // Draws this frame's scene over the whole window (engine.input()'s screen size in pixels).
    // The first frame after initGl goes straight into the window at full size, whatever the
    // scale: on software GL setting up the scaled target's blit costs more than the frame (the
    // GL compiles a shader for it), and the first picture should be on screen soonest.
    void draw() override;
    void sceneLoaded(Scene& scene) override;

    const gfx::FrameStats& stats() const { return renderer_.stats(); }
    gfx::DrawBudget& budget();

    // Share of the window's resolution the 3D scene is drawn at (0.25..1; the GUI is always
    // full). From the setting render.scale when it is set; otherwise 1, or 0.6 on software GL.
    void setRenderScale(float s);
    float renderScale() const { return renderScale_; }
    bool softwareGl() const { return renderer_.softwareGl(); }
    // Multisampling of the scene, drawn into an offscreen target at full resolution, so the window
    // itself is never multisampled and never has to be opened twice. Ignored on software GL,
    // where it multiplies the cost of every pixel, and below scale 1. 0 turns it off.
    void setMultisamples(int samples) { multisamples_ = samples; }
    // Dynamic resolution: from now on the scale follows the frame times given to frameTime(),
    // from the current scale, within 0.4 (0.5 on a hardware GL) and 1. Off: the scale stays put.
    void setDynamicResolution(bool on);
    // The time of the frame just finished, in milliseconds (start to start).
    void frameTime(float ms);
    bool multisampled() const { return multisamples_ > 0 && !renderer_.softwareGl(); }
    // Off: frames go by without the scene being drawn (a scripted drive between two pictures).
    void setDrawing(bool on) { drawing_ = on; }

private:
    Engine& engine_;
    gfx::ForwardRenderer renderer_;
    std::unique_ptr<gfx::DrawListBuilder> builder_;
    gfx::DrawList list_;
    gfx::ScaledTarget target_;
    float renderScale_ = 1;
    int multisamples_ = 0;
    std::unique_ptr<gfx::DynamicResolution> dynamic_;
    gfx::DrawBudget budget_;
    bool drawing_ = true;
    bool reportNextFrame_ = true;  // one log line on the first frame of each scene
    bool firstFrame_ = true;       // no frame drawn since initGl
};

}  // namespace lh
