#pragma once

namespace assetgen {

class Canvas;
struct PaintContext;

// paint=room chapter=N: the room a chapter is played in, ceiling at the top
// (where the mothership arrives), floor below; each chapter its own colours
// and furniture.
void paintRoom(Canvas& canvas, const PaintContext& context);
// paint=screen title= [subtitle= colour= colour2=]: a full-screen title
// picture (loading screen, main menu) with a few creatures.
void paintScreen(Canvas& canvas, const PaintContext& context);
// paint=page title= [text= colour= kind= items=]: a framed page of a story or
// help book, with a picture of a creature when kind= is given, or of the items
// listed in items= (comma-separated item names).
void paintPage(Canvas& canvas, const PaintContext& context);

}  // namespace assetgen
