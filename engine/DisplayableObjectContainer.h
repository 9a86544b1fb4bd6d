#pragma once

#include "engine/DisplayableObject.h"

#include <cstddef>
#include <vector>

// The engine's array of displayable objects. It owns the objects it points to, except those whose
// deleteWhenRemoved() answers false. Indices mean something to the screens, so entries may be null.
class DisplayableObjectContainer {
public:
    DisplayableObjectContainer() = default;
    virtual ~DisplayableObjectContainer();

    DisplayableObjectContainer(const DisplayableObjectContainer&) = delete;
    DisplayableObjectContainer& operator=(const DisplayableObjectContainer&) = delete;

    virtual void clearObjects(bool deleteThem);

    void resetObjectArray(int count);
    void storeObject(int index, DisplayableObject* object);
    DisplayableObject* objectAt(int index) const;
    int countObjects() const;
    int arraySize() const { return static_cast<int>(objects.size()); }
    void notifyObjects(int code, int a, int b);
    int notifyObjectsCounting(int code, int a, int b);

    bool objectsChanged = false;
    // Set by every change of the array, cleared by each rendered frame: an object that left the array,
    // or came back to it unchanged, asks for no frame of its own, so the engine asks for it.
    bool contentsChangedSinceFrame = true;
    std::vector<DisplayableObject*> objects;

protected:
    // The walk shared by the draw and update passes: every object once, restarting after any change,
    // so objects may add, replace or remove objects while they are visited.
    template <typename Visit> void walkObjects(Visit visit);

private:
    void emptyArray(bool deleteThem);
};

template <typename Visit> void DisplayableObjectContainer::walkObjects(Visit visit) {
    for (DisplayableObject* object : objects)
        if (object != nullptr)
            object->handledThisPass = false;
restart:
    objectsChanged = false;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        DisplayableObject* object = objects[i];
        if (object == nullptr)
            continue;
        if (!object->handledThisPass) {
            object->handledThisPass = true;
            visit(*object);
        }
        if (objectsChanged)
            goto restart;
    }
}
