#pragma once
// TImage: a picture shown as large as the control allows with its proportions kept, centred. The
// pictures are SVG documents, drawn through Qt's image plugin for SVG: the SVG library is loaded
// when a first picture is drawn or saved, never at start-up.

#include <string>

#include "forms/control.h"

class ImageWidget;

class TImage : public TControl {
 public:
  TImage(TForm* form, const TControlSpec& spec);

  // The SVG document to show; an empty one shows nothing.
  void LoadSvg(std::string svg);
  bool Empty() const;
  // By the name's extension: ".png" (any case) the picture drawn at its own size, anything else
  // the SVG document as loaded. Raises EFCreateError (savefile.h), also when there is no picture.
  void SaveToFile(const std::string& path) const;

 private:
  ImageWidget* image_;
};
