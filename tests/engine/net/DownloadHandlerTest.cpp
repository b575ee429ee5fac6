/*
 * Checks two small helpers: a holder for a finished response's bytes, which hands them to a
 * decoder supplied by the caller until they are released, and a reachability answer that a setting
 * can pin.
 */
#include "engine/net/DownloadHandler.h"
#include "engine/net/Reachability.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DownloadHandler, HandsTheRawBytesToADecoder) {
  HttpResponse response;
  // The zero in the middle is why the expected string below needs its length of 5: built from a
  // plain literal it would stop at 3 characters.
  response.body = {'P', 'N', 'G', 0, 7};
  DownloadHandler handler(std::move(response));
  EXPECT_EQ(handler.size(), 5u);
  EXPECT_EQ(handler.text(), std::string("PNG\0\7", 5));

  // A stand-in decoder: what a texture or audio decoder will look like.
  const BytesDecoder<size_t> countZeros = [](std::span<const std::uint8_t> bytes) -> std::optional<size_t> {
    if (bytes.empty()) return std::nullopt;
    return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), 0));
  };
  EXPECT_EQ(handler.decode(countZeros), 1u);
  EXPECT_FALSE(handler.decode(BytesDecoder<size_t>{}));

  const auto bytes = handler.release();
  EXPECT_EQ(bytes.size(), 5u);
  EXPECT_FALSE(handler.decode(countZeros));  // released: nothing left to decode
}

TEST(Reachability, ASettingForcesTheAnswer) {
  EXPECT_EQ(parseReachabilityMode("auto"), ReachabilityMode::Auto);
  Reachability reachability(*parseReachabilityMode("unreachable"));
  EXPECT_FALSE(reachability.internetReachable());
  reachability.setMode(*parseReachabilityMode("reachable"));
  EXPECT_TRUE(reachability.internetReachable());
  reachability.setMode(ReachabilityMode::Auto);
  // Compared with the live interface check, so the test holds on a machine with or without a
  // network.
  EXPECT_EQ(reachability.internetReachable(), Reachability::hasNonLoopbackInterface());

  log::Capture capture;
  EXPECT_FALSE(parseReachabilityMode("Online"));
  EXPECT_TRUE(capture.contains("unknown reachability mode"));
}

}  // namespace
}  // namespace engine
