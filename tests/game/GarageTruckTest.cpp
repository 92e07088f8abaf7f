// SPDX-License-Identifier: MIT
// The garage shows the truck the player drives: the menu's truck has the gameplay truck's parts,
// where they are on the driven one, with the same materials (so the paint chosen is the one
// driven).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/MeshRenderer.h"
#include "tests/TestEngine.h"

namespace {

struct Part {
    lh::Vec3 position, scale;
    std::string mesh, material;
};

// Every drawn part under a truck, by its path below the truck.
void parts(const lh::Object& o, const std::string& path, std::map<std::string, Part>& out) {
    for (const auto& c : o.children()) {
        const std::string p = path + "/" + c->name();
        if (const auto* mr = c->getComponent<lh::MeshRenderer>())
            out[p] = Part{c->localPosition(), c->localScale(), mr->mesh, mr->material ? mr->material->name() : ""};
        parts(*c, p, out);
    }
}

TEST(GarageTruck, IsTheTruckThePlayerDrives) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    ASSERT_TRUE(te->scenes().loadNow(2));
    std::map<std::string, Part> driven, shown;
    parts(*te.find("/Truck"), "", driven);
    ASSERT_TRUE(te->scenes().loadNow(1));
    parts(*te.find("/Garage/GarageTruck"), "", shown);
    ASSERT_FALSE(shown.empty());
    for (const auto& [path, part] : shown) {
        SCOPED_TRACE(path);
        auto it = driven.find(path);
        ASSERT_NE(it, driven.end()) << "the garage truck has a part the driven one lacks";
        EXPECT_EQ(part.mesh, it->second.mesh);
        EXPECT_EQ(part.material, it->second.material);
        EXPECT_NEAR(lh::distance(part.position, it->second.position), 0, 1e-4);
        EXPECT_NEAR(lh::distance(part.scale, it->second.scale), 0, 1e-4);
    }
    // The body, cab, rails and wheels, and the paint on the cab.
    for (const char* p : {"/Chassis", "/Cab", "/RailL", "/RailR", "/Tailgate", "/WheelFL", "/WheelRR"})
        EXPECT_EQ(shown.count(p), 1u) << p;
    EXPECT_EQ(shown["/Cab"].material, "TruckMat");
}

}  // namespace
