// SPDX-License-Identifier: MIT
// The scene drawn into the window each frame.
#include "engine/gl/SceneRenderer.h"

#include <algorithm>  // clamp
#include <cstdint>    // intptr_t for ImGui texture ids
#include <utility>    // exchange

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/data/Settings.h"
#include "engine/ui/UiSystem.h"

namespace lh {

// Turns the loaded scenes into a picture each frame: the builder fills list_, and the forward
// renderer draws it either straight into the window or into the offscreen target, which is then
// stretched over the window. The builder exists only between initGl and shutdownGl, and building
// or drawing does nothing without it. The scale that helps pick the path comes from a setting, the
// caller or the dynamic resolution fed with frame times.
SceneRenderer::SceneRenderer(Engine& engine) : engine_(engine) {}

SceneRenderer::~SceneRenderer() { shutdownGl(); }

// The budget lives in the builder while there is one and in budget_ otherwise, so don't hold the
// reference across initGl or shutdownGl.
gfx::DrawBudget& SceneRenderer::budget() { return builder_ ? builder_->budget : budget_; }

bool SceneRenderer::initGl(const GlContextSpec& gl, std::string& error, int shadowMapSize) {
    shutdownGl();
    // The player's render.shadowMapSize over the caller's size; 0 leaves it to the machine.
    const Settings& settings = engine_.settings();
    if (settings.has("render.shadowMapSize")) {
        const double v = settings.getNumber("render.shadowMapSize", -1);
        // The range is tested before the cast, so NaN, a huge number or the -1 fallback becomes 0
        // instead of an undefined conversion.
        const int n = v >= 256 && v <= 4096 ? static_cast<int>(v) : 0;
        // v == n refuses fractions such as 1024.5, and n & (n - 1) is zero for a power of two:
        // 2048 & 2047 is 0, 3000 & 2999 is 2992.
        if (n > 0 && v == n && (n & (n - 1)) == 0) shadowMapSize = n;
        else
            engine_.log().warning(
                "render: setting render.shadowMapSize must be a power of two from 256 to 4096; using the "
                "machine's size");
    }
    if (!renderer_.init(gl, error, shadowMapSize)) return false;
    firstFrame_ = true;
    engine_.log().info("render: shadow map " + std::to_string(renderer_.shadowMapSize()) + " texels" +
                       (renderer_.softwareGl() ? " (software GL)" : ""));
    // These callbacks reach into renderer_, so the builder must be destroyed before the renderer
    // shuts down.
    gfx::RenderResources res;
    res.createMesh = [this](const gfx::MeshData& m) { return renderer_.createMesh(m); };
    res.destroyMesh = [this](gfx::MeshHandle h) { renderer_.destroyMesh(h); };
    res.createTexture = [this](const gfx::Image& img) { return renderer_.createTexture(img); };
    res.destroyTexture = [this](gfx::TextureHandle h) { renderer_.destroyTexture(h); };
    builder_ = std::make_unique<gfx::DrawListBuilder>(engine_, std::move(res));
    const double fallback = renderer_.softwareGl() ? 0.6 : 1.0;
    const double scale = engine_.settings().getNumber("render.scale", -1);
    if (engine_.settings().has("render.scale") && (scale < 0.25 || scale > 1))
        engine_.log().warning(std::string("render: setting render.scale must be a number from 0.25 to 1; using ") +
                              (fallback < 1 ? "0.6" : "1"));
    setRenderScale(static_cast<float>(scale >= 0.25 && scale <= 1 ? scale : fallback));
    // Carries over what was set before GL started or saved by the last shutdownGl; on software GL
    // the three fields below are then overwritten.
    builder_->budget = budget_;
    if (renderer_.softwareGl()) {
        // Software GL: a quarter of the ground's triangles, fewer raindrops and snowflakes, no
        // faint moonlight shadows.
        builder_->budget.terrainStep = 2;
        builder_->budget.particleDensity = 0.5f;
        builder_->budget.moonShadows = false;
    }
    if (auto* ui = engine_.subsystem<UiSystem>()) {
        ui->textureResolver() = [this](const Texture& t) -> ImTextureID {
            if (!builder_) return nullptr;
            const GLuint id = renderer_.glTexture(builder_->texture(t));
            return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id));
        };
    }
    return true;
}

void SceneRenderer::shutdownGl() {
    if (auto* ui = engine_.subsystem<UiSystem>()) ui->textureResolver() = nullptr;
    if (builder_) {
        // Saved before the builder goes, so a later initGl starts from the same budget.
        budget_ = builder_->budget;
        builder_.reset();  // frees its meshes and textures while the context is still there
    }
    target_.destroy();
    renderer_.shutdown();
}

void SceneRenderer::setRenderScale(float s) { renderScale_ = std::clamp(s, 0.25f, 1.0f); }

void SceneRenderer::setDynamicResolution(bool on) {
    if (!on) {
        dynamic_.reset();
        return;
    }
    // Starts from the current scale, then takes back the scale the controller settled on, so both
    // agree from the first frame.
    dynamic_ = std::make_unique<gfx::DynamicResolution>(renderScale_, renderer_.softwareGl() ? 0.4f : 0.5f, 1.0f);
    renderScale_ = dynamic_->scale();
}

void SceneRenderer::frameTime(float ms) {
    // The scale changes only when addFrame returns true; until then a value from setRenderScale
    // stays in force.
    if (dynamic_ && dynamic_->addFrame(ms)) renderScale_ = dynamic_->scale();
}

void SceneRenderer::prepare() {
    if (builder_) builder_->build(list_);
}

void SceneRenderer::draw() {
    if (!builder_ || !drawing_) return;
    builder_->build(list_);
    const int w = engine_.input().screenWidth, h = engine_.input().screenHeight;
    // The first frame goes straight into the window; later ones through the off-screen target
    // when it multisamples at full size or draws at a lower scale.
    const bool first = std::exchange(firstFrame_, false);
    // Multisampling and scaling exclude each other: at scale 0.75 with 4 samples asked for, the
    // target is made with 0 samples.
    const bool fullMultisampled = multisampled() && renderScale_ >= 0.999f;
    const bool scaled = renderScale_ < 0.999f;
    // prepare comes last, so no target is made on the first frame or when drawing plainly at full
    // size. If it fails, the frame falls through to the window.
    if (!first && (fullMultisampled || scaled) &&
        target_.prepare(w, h, fullMultisampled ? 1 : renderScale_, fullMultisampled ? multisamples_ : 0)) {
        renderer_.setTarget(target_.framebuffer());
        renderer_.draw(list_, target_.width(), target_.height());
        target_.blitToWindow(w, h);
    } else {
        renderer_.setTarget(0);
        renderer_.draw(list_, w, h);
    }
    // Reported after drawing, because the statistics come from the frame just drawn.
    if (reportNextFrame_) {
        reportNextFrame_ = false;
        const auto& st = renderer_.stats();
        engine_.log().info("render: " + std::to_string(list_.meshes.size()) + " meshes (" +
                           std::to_string(st.meshesDrawn) + " in view), " + std::to_string(list_.terrain.size()) +
                           " terrain tiles, " + std::to_string(list_.particles.size()) + " effects, " +
                           std::to_string(st.triangles) + " triangles, " + std::to_string(st.drawCalls) +
                           " draw calls" + (builder_->foundCamera() ? "" : ", no camera"));
    }
}

void SceneRenderer::sceneLoaded(Scene&) {
    reportNextFrame_ = true;
    if (builder_) builder_->releaseUnusedTerrain();
}

}  // namespace lh
