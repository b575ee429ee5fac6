/*
 * Hands out ids from one atomic counter that starts at 1.
 */
#include "engine/render/ResourceId.h"

#include <atomic>

namespace engine::render {

ResourceId newResourceId() {
  static std::atomic<ResourceId> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::render
