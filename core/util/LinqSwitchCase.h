#pragma once
// A small switch over a value built from tests and actions:
//   LinqSwitchCase<int>(score).Case([](int s) { return s > 100; }, big).Case(0, none).Execute(other);
// Execute walks the tests in order and runs the action of each one that holds: only the first
// without isGoThrough (the default then stays unrun), all of them and then the default with
// it. When nothing holds, the default runs.
#include <functional>
#include <utility>
#include <vector>

namespace Vantor {

template <class T>
class LinqSwitchCase {
 public:
  using TSwitch = std::function<bool(const T&)>;
  using TCase = std::function<void(const T&)>;

  explicit LinqSwitchCase(T value) : t(std::move(value)) {}

  LinqSwitchCase& Case(TSwitch tSwitch, TCase tCase) {
    switchList.push_back(std::move(tSwitch));
    caseList.push_back(std::move(tCase));
    return *this;
  }
  // The test that the value equals `tEquals`.
  LinqSwitchCase& Case(const T& tEquals, TCase tCase) {
    return Case([tEquals](const T& value) { return value == tEquals; }, std::move(tCase));
  }

  void Execute(const TCase& defaultTCase = {}, bool isGoThrough = false) const {
    bool hit = false;
    for (size_t i = 0; i < switchList.size(); ++i) {
      if (!switchList[i] || !switchList[i](t)) continue;
      hit = true;
      if (caseList[i]) caseList[i](t);
      if (!isGoThrough) return;
    }
    if ((isGoThrough || !hit) && defaultTCase) defaultTCase(t);
  }
  void Execute(bool isGoThrough, const TCase& tCase) const { Execute(tCase, isGoThrough); }

  T t;
  std::vector<TSwitch> switchList;
  std::vector<TCase> caseList;
};

}  // namespace Vantor
