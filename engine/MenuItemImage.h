#pragma once
// A menu item shown by up to three image nodes: normal, selected (while
// highlighted) and disabled. A missing selected or disabled image falls back to the
// normal one. The images are children of the item at its origin (anchor 0, 0), so
// nodes added to an image move with it; the item's size is the normal image's.
// Colour and opacity set on the item go to its images.

#include <string>

#include "engine/MenuItem.h"

namespace engine {

class MenuItemImage : public MenuItem {
 public:
  // Null when `normal` is null (or a file/frame cannot be loaded).
  static MenuItemImage* create(Node* normal, Node* selected, Node* disabled = nullptr, Handler handler = {});
  // Image files; an empty name means no such image.
  static MenuItemImage* createWithFiles(const std::string& normal, const std::string& selected,
                                        const std::string& disabled = {}, Handler handler = {});
  // Sprite-frame names from the sprite-frame cache; empty means no such image.
  static MenuItemImage* createWithFrameNames(const std::string& normal, const std::string& selected,
                                             const std::string& disabled = {}, Handler handler = {});

  virtual bool initWithImages(Node* normal, Node* selected, Node* disabled, Handler handler);
  virtual bool initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled,
                             Handler handler);
  virtual bool initWithFrameNames(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, Handler handler);

  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_; }
  Node* getDisabledImage() const { return disabled_; }
  // The image shown now.
  Node* getShownImage() const;

  void highlight() override;
  void unhighlight() override;
  void setEnabled(bool enabled) override;
  void setColor(const Rgb& color) override;
  void setOpacity(uint8_t opacity) override;

 private:
  template <class Init>
  static MenuItemImage* make(Init init);
  void place(Node* image);
  void updateImages();

  Node* normal_ = nullptr;
  Node* selected_ = nullptr;
  Node* disabled_ = nullptr;
};

}  // namespace engine
