/*
 * Stores template builders in a map keyed by resource path; callers fetch one by full path or list
 * a folder's direct entries.
 */
#include "engine/scene/TemplateRegistry.h"

namespace engine {

void TemplateRegistry::add(std::string path, TemplateBuilder builder) {
  builders_.insert_or_assign(std::move(path), std::move(builder));
}

bool TemplateRegistry::has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

const TemplateBuilder* TemplateRegistry::find(std::string_view path) const {
  auto it = builders_.find(path);
  return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateRegistry::inFolder(std::string_view folder) const {
  std::vector<std::string> paths;
  for (const auto& [path, builder] : builders_) {
    std::string_view p = path;
    // The size test keeps the index in range. For "UIPanel", "UIPanelX/a" fails because character
    // 7 is not a slash, and "UIPanel/a/b" fails on its second slash.
    if (p.size() > folder.size() + 1 && p.substr(0, folder.size()) == folder && p[folder.size()] == '/' &&
        p.substr(folder.size() + 1).find('/') == std::string_view::npos) {
      paths.push_back(path);
    }
  }
  return paths;
}

std::string_view TemplateRegistry::nameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
