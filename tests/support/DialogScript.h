#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>

namespace krTest
{
// Answers the modal dialogs of one class with a function of the dialog while it lives and
// counts them; other dialogs go on to the next hook (in the end the test hook).
template <class Dialog>
class DialogScript : public wxModalDialogHook
{
public:
    explicit DialogScript(std::function<int(Dialog&)> answer) : m_answer(std::move(answer))
    {
        Register();
    }
    ~DialogScript() override { Unregister(); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    int calls = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* own = dynamic_cast<Dialog*>(dialog);
        if (!own)
            return wxID_NONE;
        ++calls;
        return m_answer(*own);
    }

private:
    std::function<int(Dialog&)> m_answer;
};
} // namespace krTest
