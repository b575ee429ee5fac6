/*
 * Shows two toasts through the static facade of a started SDK and checks that their numbers count
 * up from 1 and that the single toast object ends with the second text and duration.
 */
#include "platform/SdkToast.h"

#include "QuenorSdkFixture.h"

#include "platform/ToastGUI.h"

#include <gtest/gtest.h>

namespace platform_testing {
namespace {

class SdkToastTest : public SdkFixture {};

TEST_F(SdkToastTest, ReachesTheToastThroughTheFacadeAndItsChannel) {
  start();
  EXPECT_EQ(Quenor::SdkToast::Toast("已保存", true, 1.5f), 1);
  EXPECT_EQ(Quenor::SdkToast::Toast("again", false, 2.0f), 2);
  Quenor::ToastGUI* toast = Quenor::ToastGUI::Instance();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->IsPlaying);
  EXPECT_EQ(toast->TxtContent, "again");
  EXPECT_EQ(toast->Duration, 2.0f);
}

}  // namespace
}  // namespace platform_testing
