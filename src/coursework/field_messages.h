// The input forms' messages: the problems found, per field, and each field's message label
// showing its own or hidden when it has none.
#pragma once

#include <QLabel>
#include <QString>
#include <map>
#include <string>

namespace coursework {

// Adds message to the field's problems, on a line of its own after those already there.
template <class Field>
void AddProblem(std::map<Field, QString>& problems, Field field, const std::string& message) {
    QString& text = problems[field];
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += QString::fromStdString(message);
}

// Each field's label shows the field's problems, and is hidden when there are none.
template <class Field>
void ShowProblems(const std::map<Field, QLabel*>& labels,
                  const std::map<Field, QString>& problems) {
    for (const auto& [field, label] : labels) {
        const auto it = problems.find(field);
        label->setVisible(it != problems.end());
        label->setText(it != problems.end() ? it->second : QString());
    }
}

}  // namespace coursework
