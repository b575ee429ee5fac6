/*
 * Runs one cue, OnOpen, from two sources: the OpenMusic event, listened to from creation to
 * destruction, and the behaviour's own start. The counter and rings move at once, while the note
 * waits on a delayed call tied to this object.
 */
#include "frontend/HallDecorCues.h"

#include "core/EventCenter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "frontend/CurveFlying.h"
#include "frontend/MoneyPar.h"
#include "frontend/WmAnim.h"

void HallDecorCues::AddEvent() { EventCenter::AddListener(EventEnum::OpenMusic, {this, &HallDecorCues::OnOpen}); }

void HallDecorCues::RemoveEvent() { EventCenter::RemoveListener(EventEnum::OpenMusic, {this, &HallDecorCues::OnOpen}); }

void HallDecorCues::OnOpen(const EventPayload&) {
  if (MoneyPar* counter = coins.get()) counter->Anim();
  if (WmAnim* disc = rings.get()) disc->Anim();
  // Later than the page's first frame, so the note has taken its start place by then.
  world().tweens().delayedCall(
      kNoteDelay,
      [this] {
        // Both refs are looked up when the delay ends, so a note or target that has gone meanwhile
        // is skipped.
        CurveFlying* flying = note.get();
        const engine::SceneObject* target = noteTarget.get();
        if (!flying || !target) return;
        // Read at take-off, so a target that moved during the delay is still met.
        flying->EndPosition = target->transform().position();
        flying->StartFly();
      },
      false, *this);
}
