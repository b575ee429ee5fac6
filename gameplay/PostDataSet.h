#pragma once
// The camera's post-processing settings that the quality switch touches, and the holder that
// switches them: low turns bloom diffusion to 0 and image filtering off; otherwise the bloom
// read at creation comes back and filtering goes on.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class MobilePostProcessing : public engine::Behaviour {
 public:
  float BloomDiffuse = 1;
  bool ImageFiltering = true;
};

class PostDataSet : public engine::Behaviour {
 public:
  [[nodiscard]] static PostDataSet* Instance() { return instance.get(); }

  engine::Ref<MobilePostProcessing> mobilePost;
  float bloomdi = 0;

  void SetData(bool low);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  static inline engine::Ref<PostDataSet> instance;
};
