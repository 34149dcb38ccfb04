#pragma once

#include <QString>

#include <optional>

class QWidget;
class TelaPassos;
class TreinoController;

// Opens the step-by-step screen over the training screen that holds `lugar`, for the code now in
// the editor of the open exercise, followed by the test call `chamada` when one is given. Null when
// there is no exercise open or no screen stack.
TelaPassos* abrirPassosDoTreino(QWidget* lugar, TreinoController& controlador,
                                std::optional<QString> chamada = std::nullopt);
