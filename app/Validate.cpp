/*
 * Checks a content folder without playing it, by building its scenes in an engine and loading its
 * materials, SDK settings and animation clips. Each stage collects its errors in a list, prints
 * them and adds their number to one total, so errors in one stage do not keep the later ones from
 * running. Only a missing scenes folder ends the check early. The exit code is 0 when the total is
 * zero; warnings are counted but do not change it.
 */
#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "app/Commands.h"
#include "game/GameComponents.h"
#include "platform/animation/AnimationClips.h"
#include "platform/components/MeshRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/MaterialTable.h"
#include "platform/sdk/SdkSettings.h"

namespace rr::app {

namespace {

// A mesh or material name the look table does not have draws as a grey box or in grey.
void checkLooks(const GameObject& o, const render::MaterialTable& looks, const std::string& scene,
                std::vector<std::string>& errors) {
    for (const MeshRenderer* r : o.getComponents<MeshRenderer>()) {
        if (!looks.hasModel(r->mesh))
            errors.push_back(fmt::format("scenes/{}.json: object \"{}\": MeshRenderer.mesh \"{}\" is neither a primitive "
                                         "nor a model of settings/materials.json", scene, o.path(), r->mesh));
        for (const std::string& m : r->materials)
            if (!looks.hasMaterial(m))
                errors.push_back(fmt::format("scenes/{}.json: object \"{}\": MeshRenderer.materials: \"{}\" is not a "
                                             "material of settings/materials.json", scene, o.path(), m));
    }
    for (const Transform* c : o.transform().children()) checkLooks(c->gameObject(), looks, scene, errors);
}

}  // namespace

int runValidate(const std::filesystem::path& contentDir) {
    EngineConfig config;
    config.contentDir = contentDir;
    Engine engine(config);
    engine.log().setEcho(false);
    setUpGame(engine);
    std::error_code listError;
    // With an error code the call does not throw, so a folder that is missing, unreadable or
    // really a file ends in the same message.
    if (!std::filesystem::is_directory(contentDir / "scenes", listError)) {
        std::cout << fmt::format("error: {}: there is no scenes folder (scenes/NAME.json) in this content folder\n",
                                 contentDir.string());
        return 1;
    }
    std::vector<std::string> scenes;
    // Only the folder itself is read, not folders inside it. The stem is the scene's name:
    // city.json gives "city".
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "scenes", listError))
        if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
    // A folder is listed in no fixed order; sorting keeps the output the same from one machine to
    // another.
    std::sort(scenes.begin(), scenes.end());
    int errors = 0, warnings = 0;
    std::vector<std::string> lookErrors;
    // Loaded before the scenes because checkLooks needs the table; its own errors are printed
    // after theirs.
    const render::MaterialTable looks = render::MaterialTable::load(contentDir / "settings" / "materials.json", lookErrors);
    for (const std::string& scene : scenes) {
        // An alias is checked by the scene it names, once.
        std::vector<std::string> aliasErrors;
        const std::optional<std::string> built = engine.sceneLoader().resolveAlias(scene, aliasErrors);
        for (const std::string& e : aliasErrors) std::cout << "error: " << e << "\n";
        errors += static_cast<int>(aliasErrors.size());
        // A name that could not be resolved has had its errors counted above. An alias a of scene
        // b is passed over here, and b is built when its own file's turn comes.
        if (!built || *built != scene) continue;
        SceneLoader::Result r = engine.sceneLoader().build(scene);
        // Look errors join the scene's own list, so this must come before the list is printed and
        // counted.
        for (const GameObject* root : r.roots) checkLooks(*root, looks, scene, r.errors);
        for (const std::string& w : r.warnings) std::cout << "warning: " << w << "\n";
        for (const std::string& e : r.errors) std::cout << "error: " << e << "\n";
        errors += static_cast<int>(r.errors.size());
        warnings += static_cast<int>(r.warnings.size());
        // Comes last because the roots are read above; the built objects are dropped before the
        // next scene is built.
        engine.discardStaged(r.roots);
    }
    // An empty path means there is no settings file to check, which is not an error.
    if (const std::filesystem::path settings = sdk::networkSettingsFile({}, contentDir); !settings.empty()) {
        const std::vector<std::string> settingsErrors = sdk::readSdkSettings(settings).errors;
        for (const std::string& e : settingsErrors) std::cout << "error: " << e << "\n";
        errors += static_cast<int>(settingsErrors.size());
    }
    for (const std::string& e : lookErrors) std::cout << "error: " << e << "\n";
    errors += static_cast<int>(lookErrors.size());
    std::vector<std::string> clipErrors;
    // The clips themselves are not kept; the load is done for its errors.
    AnimationClips::load(contentDir / "settings" / "animations.json", clipErrors);
    for (const std::string& e : clipErrors) std::cout << "error: " << e << "\n";
    errors += static_cast<int>(clipErrors.size());
    // The first number is of scene files, so aliases are in it: ten scenes and two aliases print
    // 12.
    std::cout << fmt::format("{} scenes, {} errors, {} warnings\n", scenes.size(), errors, warnings);
    return errors == 0 ? 0 : 1;
}

}  // namespace rr::app
