/*
 * Switches the camera's bloom and image filtering between low and normal quality through one
 * shared instance.
 */
#include "gameplay/PostDataSet.h"

#include "core/util/FpsTool.h"
#include "engine/scene/SceneObject.h"

void PostDataSet::onCreate() {
  instance = this;
  if (!mobilePost) mobilePost = object().getComponent<MobilePostProcessing>();
  // Must be read before SetData(true) zeroes it, or the original bloom is lost.
  if (mobilePost) bloomdi = mobilePost->BloomDiffuse;
  (void)Vantor::FpsTool::Instance();  // the frame-rate utility lives from here on
}

void PostDataSet::onDestroy() {
  // A newer holder that has taken over stays registered.
  if (instance.get() == this) instance.reset();
}

void PostDataSet::SetData(bool low) {
  MobilePostProcessing* post = mobilePost.get();
  if (!post) return;
  post->BloomDiffuse = low ? 0 : bloomdi;
  post->ImageFiltering = !low;
}
