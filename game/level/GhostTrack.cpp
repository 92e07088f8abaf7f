// SPDX-License-Identifier: MIT
// Poses are written with nine significant digits, enough to draw the ghost where the truck was.
#include "game/level/GhostTrack.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/data/ChecksummedFile.h"

namespace game {

namespace {
// Keeps a run as a list of poses, writes it to and reads it from checksummed text, and works out
// the pose between two kept ones. The text is a level line, a levelData line, a pose count and
// then one line of seven numbers a pose; save and load must agree on that order. An empty version
// is stored as "-", because load reads words and could not see an empty one. Once load succeeds,
// at() can be called, since load accepts no file without poses.
constexpr const char* kMagic = "longhaul-ghost 1";
constexpr size_t kMaxPoses = 1000000;  // more than a day at a pose every tenth of a second

bool finite(const lh::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const lh::Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

std::string GhostTrack::save(const std::filesystem::path& file) const {
    // Nothing load would refuse is written.
    auto refused = [&](const std::string& why) { return file.string() + ": could not be written (" + why + ")"; };
    if (poses.empty()) return refused("a ghost has at least one pose");
    if (poses.size() > kMaxPoses) return refused("more than " + std::to_string(kMaxPoses) + " poses");
    // load reads the version as one word, so "v 2" would leave "2" where "poses" is expected. A
    // version of "-" is refused because it would come back empty.
    if (levelVersion == "-" || std::any_of(levelVersion.begin(), levelVersion.end(), [](char c) {
            return std::isspace(static_cast<unsigned char>(c)) || c == '\0';
        }))
        return refused("the level data's version is not one word");
    // An infinity or NaN would be printed as a word such as "inf" or "nan", which the stream
    // extraction in load does not take as a number.
    for (const Pose& p : poses)
        if (!finite(p.position) || !finite(p.rotation)) return refused("a pose is not a number");
    std::string body = "level " + std::to_string(level) + "\nlevelData " + (levelVersion.empty() ? "-" : levelVersion) +
                       "\nposes " + std::to_string(poses.size()) + "\n";
    // Seven numbers of at most 15 characters, each with a separator, come to about 112, so a line
    // is not cut short.
    char line[256];
    for (const Pose& p : poses) {
        std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", static_cast<double>(p.position.x),
                      static_cast<double>(p.position.y), static_cast<double>(p.position.z),
                      static_cast<double>(p.rotation.x), static_cast<double>(p.rotation.y),
                      static_cast<double>(p.rotation.z), static_cast<double>(p.rotation.w));
        body += line;
    }
    return lh::ChecksummedFile::save(file, kMagic, body);
}

std::string GhostTrack::load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::string body;
    if (std::string error = lh::ChecksummedFile::load(file, kMagic, "a ghost track", body); !error.empty())
        return error;
    std::istringstream in(body);
    std::string word;
    // Everything is read into a local track, so a load that fails halfway leaves this object as it
    // was.
    GhostTrack t;
    size_t count = 0;
    if (!(in >> word >> t.level) || word != "level") return name + ": damaged (field level)";
    if (!(in >> word >> t.levelVersion) || word != "levelData") return name + ": damaged (field levelData)";
    // The count is checked before the resize, so a damaged number cannot ask for a huge
    // allocation.
    if (!(in >> word >> count) || word != "poses" || count == 0 || count > kMaxPoses)
        return name + ": damaged (field poses)";
    t.poses.resize(count);
    for (Pose& p : t.poses) {
        if (!(in >> p.position.x >> p.position.y >> p.position.z >> p.rotation.x >> p.rotation.y >> p.rotation.z >>
              p.rotation.w))
            return name + ": damaged (a pose)";
        // at() compares and blends rotations as unit quaternions.
        p.rotation = p.rotation.normalized();
    }
    if (t.levelVersion == "-") t.levelVersion.clear();
    *this = std::move(t);
    return {};
}

GhostTrack::Pose GhostTrack::at(float steps) const {
    // With kEvery at 5, step 12 gives 2.4: pose 2 is blended 0.4 of the way to pose 3. Negative
    // steps count as 0.
    const float i = std::max(0.0f, steps / static_cast<float>(kEvery));
    const size_t a = std::min(static_cast<size_t>(i), poses.size() - 1);
    const size_t b = std::min(a + 1, poses.size() - 1);
    // Past the end a and b are both the last pose and the fraction is held at 1, so the result
    // stays there.
    const float f = std::clamp(i - static_cast<float>(a), 0.0f, 1.0f);
    const Pose& p = poses[a];
    const Pose& q = poses[b];
    lh::Quat r2 = q.rotation;
    // A quaternion and its negative are the same rotation. A negative dot product means the blend
    // would go the long way round, so the second one is flipped first.
    if (p.rotation.x * r2.x + p.rotation.y * r2.y + p.rotation.z * r2.z + p.rotation.w * r2.w < 0)
        r2 = {-r2.x, -r2.y, -r2.z, -r2.w};
    // Blending the components one by one shortens the quaternion, hence the normalizing on return.
    const lh::Quat r{p.rotation.x + (r2.x - p.rotation.x) * f, p.rotation.y + (r2.y - p.rotation.y) * f,
                     p.rotation.z + (r2.z - p.rotation.z) * f, p.rotation.w + (r2.w - p.rotation.w) * f};
    return {p.position + (q.position - p.position) * f, r.normalized()};
}

}  // namespace game
