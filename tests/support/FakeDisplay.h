// A display whose resolution a test sets: it reports its size and takes (or refuses) changes.
#pragma once

#include "platform/Display.h"

#include <QList>
#include <QSize>

namespace testsupport {

class FakeDisplay : public platform::Display {
public:
    QSize size { 1024, 768 };
    bool refuseChanges = false;
    QList<QSize> changes; // every resolution asked for, refused ones too
    QSize CurrentResolution() override { return size; }
    int SetResolution(int width, int height) override
    {
        changes << QSize(width, height);
        if (refuseChanges)
            return ChangeFailed;
        size = QSize(width, height);
        return ChangeSuccessful;
    }
};

} // namespace testsupport
