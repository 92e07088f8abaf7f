// SPDX-License-Identifier: MIT
// What the frame's scene walk does with each kind of drawn component: the draw-list builder is
// one, and a component says which of these it is by calling the matching visit (DrawnComponent).
// A new kind of drawn component adds a visit here, so every walk has to say what it does with it.
#pragma once

namespace lh {

class Camera;
class GroundPatch;
class Light;
class MeshRenderer;
class ParticleEffect;
class RoadSurface;
class Terrain;
class TyreMarks;

class FrameVisitor {
public:
    virtual ~FrameVisitor() = default;
    virtual void visit(const MeshRenderer& renderer) = 0;
    virtual void visit(const Camera& camera) = 0;
    virtual void visit(const Light& light) = 0;
    virtual void visit(const Terrain& terrain) = 0;
    virtual void visit(const GroundPatch& ground) = 0;
    virtual void visit(const RoadSurface& road) = 0;
    virtual void visit(const ParticleEffect& effect) = 0;
    virtual void visit(const TyreMarks& marks) = 0;
};

}  // namespace lh
