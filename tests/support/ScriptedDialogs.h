// A message-box service for tests: records every box and answers from a script.
#pragma once

#include "platform/Dialogs.h"

#include <QList>

namespace testsupport {

class ScriptedDialogs : public platform::Dialogs {
public:
    platform::DialogResult Show(const platform::DialogRequest& request) override
    {
        shown.append(request);
        if (!answers.isEmpty())
            return answers.takeFirst();
        return request.buttons == platform::DialogButtons::YesNo ? platform::DialogResult::No
                                                                 : platform::DialogResult::Ok;
    }

    QList<platform::DialogRequest> shown;
    QList<platform::DialogResult> answers; // taken in order; then No for Yes/No boxes, else OK
};

} // namespace testsupport
