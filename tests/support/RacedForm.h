#pragma once

#include <QStringList>
#include <functional>
#include <utility>

// A window whose second workstation writes between the checks before the window's write and the
// write itself.
template <typename Form> class RacedForm : public Form {
public:
    std::function<void()> Meanwhile;
    QStringList CheckRules() override
    {
        const QStringList failed = Form::CheckRules();
        if (auto step = std::exchange(Meanwhile, nullptr))
            step();
        return failed;
    }
};
