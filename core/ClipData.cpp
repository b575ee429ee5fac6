/*
 * Looks up an audio clip by path in the built-in resources, turning a missing one into a logged
 * warning and nullptr.
 */
#include "core/ClipData.h"

#include "core/assets/AssetServices.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

engine::AudioClipPtr ClipData::audiodata(std::string_view name) const {
  engine::Resources* resources = Vantor::AssetServices::Resources();
  if (!resources) return nullptr;
  engine::AudioClipPtr clip = resources->load<engine::AudioClip>(name);
  if (!clip) engine::log::warn("sound", "no audio clip at \"{}\"", name);
  return clip;
}
