#pragma once
// What sets the song page's decorations going when the hall starts (on the song page) and each
// time the page opens again: the coin counter slides in, the rings round the disc spin to a new
// shape, and a short moment later a note flies from the disc to `noteTarget`. Each is optional;
// a missing one is skipped.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class CurveFlying;
class MoneyPar;
class WmAnim;

class HallDecorCues : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kNoteDelay = 0.3f;  // after the page's slide-in has begun

  engine::Ref<MoneyPar> coins;
  engine::Ref<WmAnim> rings;
  engine::Ref<CurveFlying> note;
  engine::Ref<engine::SceneObject> noteTarget;

  void OnOpen(const EventPayload& payload = {});
  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override { AddEvent(); }
  void onStart() override { OnOpen(); }
  void onDestroy() override { RemoveEvent(); }
};
