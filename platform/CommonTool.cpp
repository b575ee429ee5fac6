/*
 * Answers from the build's channel alone where that settles it, and otherwise from the name the
 * live channel object reports.
 */
#include "platform/CommonTool.h"

#include "platform/AppConfig.h"
#include "platform/BaseSdk.h"
#include "platform/QuenorSdk.h"

namespace Quenor {

bool CommonTool::IsSeaApp() {
  bool flag = false;
  switch (AppConfig::CHANNEL()) {
    case AppChannel::Google:
    case AppChannel::IOSOverseas:
    case AppChannel::ZorGoogle:
    case AppChannel::IOS_VWEP_Sea: flag = true; break;
    case AppChannel::Tov:
    case AppChannel::Android_Light: {
      // Never makes the facade: without one there is no channel object to ask.
      BaseSdk* sdk = QuenorSdk::HasInstance() ? QuenorSdk::Instance()->ChannelObject() : nullptr;
      // A null sdk gives false, so an answer taken early can turn true once the channel object
      // exists.
      flag = sdk && sdk->GetChannelName() == ChannelName::HuaWei_Sea;
      break;
    }
    // A newly added channel counts as not overseas until it is listed above.
    default: break;
  }
  QuenorSdk::Log(std::string("[CommonTool] IsSeaApp flag = ") + (flag ? "True" : "False"));
  return flag;
}

}  // namespace Quenor
