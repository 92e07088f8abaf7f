// SPDX-License-Identifier: MIT
// The field loaders every component type shares: object references, and texts and numbers that
// may come from a setting.
#include "engine/data/LoadContext.h"

#include <cmath>   // std::isnan
#include <limits>  // quiet_NaN for a setting that is not a number

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Settings.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

Object* LoadContext::findObject(const std::string& path) const {
    if (Object* o = scene.find(path)) return o;
    return engine.scenes().persistent().find(path);
}

namespace detail {

std::optional<std::string> loadObject(const nlohmann::json& v, const LoadContext& ctx, Object*& out) {
    out = nullptr;
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) return "expected an object reference";
    out = ctx.findObject(v.get<std::string>());
    if (!out) return "no object at \"" + v.get<std::string>() + "\"";
    return std::nullopt;
}

std::optional<std::string> loadString(const nlohmann::json& v, const LoadContext& ctx, std::string& out) {
    if (v.is_string()) {
        out = v.get<std::string>();
        return std::nullopt;
    }
    if (v.is_object() && v.size() == 1 && v.contains("setting") && v["setting"].is_string()) {
        std::string key = v["setting"].get<std::string>();
        // A missing setting leaves the field empty: the scene still loads, and the log says why.
        if (!ctx.engine.settings().has(key))
            ctx.engine.log().warning(ctx.file + ": object \"" + ctx.objectPath + "\": no setting named \"" + key +
                                     "\"; the field stays empty");
        out = ctx.engine.settings().getString(key);
        return std::nullopt;
    }
    return "expected a string or {\"setting\": NAME}";
}

std::optional<std::string> loadNumber(const nlohmann::json& v, const LoadContext& ctx, double& out) {
    if (v.is_number()) {
        out = v.get<double>();
        return std::nullopt;
    }
    if (v.is_object() && v.size() == 1 && v.contains("setting") && v["setting"].is_string()) {
        std::string key = v["setting"].get<std::string>();
        if (!ctx.engine.settings().has(key)) {
            ctx.engine.log().warning(ctx.file + ": object \"" + ctx.objectPath + "\": no setting named \"" + key +
                                     "\"; the field stays 0");
            out = 0;
            return std::nullopt;
        }
        // The value itself stays out of the message: it may be an SDK key.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        out = ctx.engine.settings().getNumber(key, nan);
        if (std::isnan(out)) return "setting \"" + key + "\" is not a number";
        return std::nullopt;
    }
    return "expected a number";
}

std::string registeredName(const LoadContext& ctx, std::type_index t) {
    const TypeInfo* info = ctx.engine.registry().find(t);
    return info ? info->name : std::string("such component");
}

}  // namespace detail
}  // namespace lh
