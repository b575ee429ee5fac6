/*
 * Gives the forced answer when the mode holds one, and otherwise walks the system's interface list
 * until one entry has a usable address.
 */
#include "engine/net/Reachability.h"

#include "engine/core/Log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace engine {

std::optional<ReachabilityMode> parseReachabilityMode(std::string_view text) {
  if (text == "auto") return ReachabilityMode::Auto;
  if (text == "reachable") return ReachabilityMode::Reachable;
  if (text == "unreachable") return ReachabilityMode::Unreachable;
  log::warn("net", "unknown reachability mode '{}' (expected auto, reachable or unreachable)", text);
  return std::nullopt;
}

bool Reachability::internetReachable() const {
  switch (mode_) {
    case ReachabilityMode::Reachable: return true;
    case ReachabilityMode::Unreachable: return false;
    case ReachabilityMode::Auto: break;
  }
  return hasNonLoopbackInterface();
}

bool Reachability::hasNonLoopbackInterface() {
  ifaddrs* list = nullptr;
  // A failed query counts as unreachable and leaves no list to free.
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    // An interface without an address has a null ifa_addr, so that test must come before the
    // family is read below.
    if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP) ||
        !(entry->ifa_flags & IFF_RUNNING))
      continue;
    const int family = entry->ifa_addr->sa_family;
    // Entries of other families, such as a bare hardware address, leave found false and the walk
    // goes on.
    if (family == AF_INET) {
      found = true;
    } else if (family == AF_INET6) {
      // A link-local address alone (fe80::/10) does not reach beyond the local segment.
      const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
      found = !IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr);
    }
  }
  // The loop ends through its condition and never returns from inside, so the list is freed on
  // both outcomes.
  freeifaddrs(list);
  return found;
}

}  // namespace engine
