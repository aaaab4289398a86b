#pragma once

namespace assetgen {

class Canvas;
struct PaintContext;

// paint=panel [colour= border= radius= edge= title= titlecolour= holes=x,y,w,h;...
// badges=coin|crystal|heart,x,y;...]: a rounded window or dashboard strip;
// holes are transparent cut-outs, badges small currency and health marks.
void paintPanel(Canvas& canvas, const PaintContext& context);
// paint=button [colour= text= icon= shape=round|pill|rect]: state from the
// name (_up bright, _down darker and pressed in, _disabled grey).
void paintButton(Canvas& canvas, const PaintContext& context);
// paint=bar [colour= radius=]: a flat bar with a highlight.
void paintBar(Canvas& canvas, const PaintContext& context);
// paint=label text= [colour= outline=]: a picture of a word or two.
void paintLabel(Canvas& canvas, const PaintContext& context);
// paint=coin, paint=crystal: the two currencies.
void paintCoin(Canvas& canvas, const PaintContext& context);
void paintCrystal(Canvas& canvas, const PaintContext& context);
// paint=arrow: a bold arrow pointing up (hints).
void paintArrow(Canvas& canvas, const PaintContext& context);
// paint=spinner: a ring of dots (activity indicator).
void paintSpinner(Canvas& canvas, const PaintContext& context);
// paint=rating count=N [band=F]: N splats in a row, in the lowest fraction F
// of the height (level ratings).
void paintRating(Canvas& canvas, const PaintContext& context);
// paint=adbutton: a game tile of the More Games grid, code read from the
// frame name ui_btn_ad_<code>_<state>.png.
void paintAdButton(Canvas& canvas, const PaintContext& context);

}  // namespace assetgen
