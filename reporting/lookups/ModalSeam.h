#pragma once
// How a pick list is shown modally: exec() unless a test works the dialog
// itself. One runner per dialog class.
#include <functional>

template <class Dialog>
struct ModalSeam {
    using Runner = std::function<void(Dialog&)>;
    static Runner& runner() {
        static Runner r;
        return r;
    }
    static void run(Dialog& dialog) {
        if (runner())
            runner()(dialog);
        else
            dialog.exec();
    }
};
