#pragma once
// One cell slot of a UIList: the cell and the item index it shows.
#include "engine/scene/Ref.h"

class UIComponent;
class UIList;

struct UIListElement {
  engine::Ref<UIComponent> Com;
  int Index = -1;  // -1 while the slot is free
  bool IsRenderer = false;

  // Shows the cell for item `index`.
  void OpenRender(int index);
  // Frees the slot and hides its cell.
  void CloseRender();
  // Hands the cell to `list`'s cell pool and empties the slot.
  void Recycle(UIList& list);
  // Sets the cell's anchored x to startX, then tweens it to endX over animTime seconds.
  void Anim(float startX, float endX, float animTime) const;
};
