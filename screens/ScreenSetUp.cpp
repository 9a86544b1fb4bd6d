/*
 * Paints backgrounds and fills the object array for the screens around the battle. The painting
 * goes to the engine's background surface and requests no redraw, so code that repaints a screen
 * already on show has to ask for one. storeButtons makes objects from a table of places and hands
 * them to storeObjects, which sizes the engine's array before filling it.
 */
#include "screens/ScreenSetUp.h"

#include "engine/BaseEngine.h"
#include "graphics/ImageManager.h"
#include "screens/ButtonPlace.h"

void ScreenSetUp::paintBattleBackground(BaseEngine& engine) {
    paintBattleBackground(engine, ImageManager::loadImage("images/battleback.jpg", false));
}

void ScreenSetUp::paintBattleBackground(BaseEngine& engine, const ImageHandle& picture) {
    // Green that the picture would paint over entirely is not worth a pass over the whole surface.
    if (!picture.coversSurface(engine.background, 0, 0))
        engine.paintBackground(lightGreen);
    picture.drawImage(engine.background, 0, 0, 0, 0, picture.getWidth(), picture.getHeight());
}

void ScreenSetUp::writeText(BaseEngine& engine, int x, int y, const char* text, unsigned colour, int points) {
    engine.background.drawText(x, y, text, colour, engine.fonts.getFont(fontFile, points));
}

void ScreenSetUp::storeObjects(BaseEngine& engine, std::vector<std::unique_ptr<DisplayableObject>> objects) {
    // The size comes before the first store: three objects get the indexes 0 to 2.
    engine.resetObjectArray(static_cast<int>(objects.size()));
    int index = 0;
    for (std::unique_ptr<DisplayableObject>& object : objects)
        engine.storeObject(index++, object.release());
    // Walks the engine's array, because release() has left the pointers in objects null.
    for (DisplayableObject* object : engine.objects)
        if (object != nullptr)
            object->visible = true;
}

void ScreenSetUp::storeButtons(BaseEngine& engine, std::span<const ButtonPlace> places) {
    std::vector<std::unique_ptr<DisplayableObject>> buttons;
    buttons.reserve(places.size());
    for (const ButtonPlace& place : places)
        buttons.push_back(place.make(&engine));
    storeObjects(engine, std::move(buttons));
}
