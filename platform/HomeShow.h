#pragma once
// The song list page's view reporter.
#include "platform/PageViewReporter.h"

namespace Vantor {

class HomeShow : public PageViewReporter {
 public:
  HomeShow() : PageViewReporter(EventEnum::OpenMusic, EnumDotEvent::home) {}
};

}  // namespace Vantor
