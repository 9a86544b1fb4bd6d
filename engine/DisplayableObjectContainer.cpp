/*
 * Stores the objects by index and signals changes to the array. Clearing, resetting and storing
 * each set two flags: objectsChanged makes a running walkObjects start over, and
 * contentsChangedSinceFrame asks for a new frame. Emptying sets entries to null but keeps the
 * array's length.
 */
#include "engine/DisplayableObjectContainer.h"

#include <cstdio>

// Objects still here are destroyed after BaseEngine's own members are gone, so their destructors
// must not use its surfaces or fonts.
DisplayableObjectContainer::~DisplayableObjectContainer() {
    objectsChanged = true;
    emptyArray(true);
    objects.clear();
    objects.shrink_to_fit();
}

void DisplayableObjectContainer::clearObjects(bool deleteThem) {
    objectsChanged = true;
    contentsChangedSinceFrame = true;
    emptyArray(deleteThem);
}

void DisplayableObjectContainer::emptyArray(bool deleteThem) {
    // The size is read again at every step: a destructor may touch the array.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        DisplayableObject* object = objects[i];
        // The entry is cleared before the delete, so a destructor that looks through the array
        // does not find its own dying object.
        objects[i] = nullptr;
        if (object != nullptr && deleteThem && object->deleteWhenRemoved())
            delete object;
    }
}

void DisplayableObjectContainer::resetObjectArray(int count) {
    clearObjects(true);
    objects.resize(static_cast<std::size_t>(count > 0 ? count : 0), nullptr);
    objectsChanged = true;
    contentsChangedSinceFrame = true;
}

// An object already at this index is overwritten, not deleted; a caller that must free it fetches
// it with objectAt first.
void DisplayableObjectContainer::storeObject(int index, DisplayableObject* object) {
    objectsChanged = true;
    contentsChangedSinceFrame = true;
    if (index < 0 || index >= arraySize()) {
        // A caller's mistake; refuse it rather than write outside the array.
        std::printf("storeObject: index %d is outside the array of %d entries\n", index, arraySize());
        std::fflush(stdout);
        return;
    }
    objects[static_cast<std::size_t>(index)] = object;
}

DisplayableObject* DisplayableObjectContainer::objectAt(int index) const {
    if (index < 0 || index >= arraySize())
        return nullptr;
    return objects[static_cast<std::size_t>(index)];
}

int DisplayableObjectContainer::countObjects() const {
    int count = 0;
    for (const DisplayableObject* object : objects)
        if (object != nullptr)
            ++count;
    return count;
}

void DisplayableObjectContainer::notifyObjects(int code, int a, int b) {
    notifyObjectsCounting(code, a, b);
}

int DisplayableObjectContainer::notifyObjectsCounting(int code, int a, int b) {
    int answered = 0;
    const std::size_t size = objects.size();
    // Entries added during the walk are not notified, and the second test guards against
    // shrinking: if a call cuts five entries to three, the loop ends after index 2.
    for (std::size_t i = 0; i < size && i < objects.size(); ++i) {
        DisplayableObject* object = objects[i];
        if (object != nullptr && object->notify(code, a, b) != 0)
            ++answered;
    }
    return answered;
}
