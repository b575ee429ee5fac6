#pragma once
// Components that scenes carry without any behaviour of their own.
#include "engine/scene/Behaviour.h"

class FireBaseTest : public engine::Behaviour {};
class MobilePManager : public engine::Behaviour {};
class UWRTEST : public engine::Behaviour {};
class ZuoBi : public engine::Behaviour {};
