#pragma once
// Watches for message boxes while a command runs, keeps their texts and answers them.
#include <QStringList>
#include <QTimer>

namespace featherly::testing {

class MessageBoxWatch {
public:
    // Accept answers a box as its OK button does; Close as its window's close button does.
    enum class Answer { Accept, Close };
    explicit MessageBoxWatch(Answer answer = Answer::Accept);

    QStringList texts;  // the boxes' texts, oldest first

private:
    QTimer timer_;
};

}  // namespace featherly::testing
