#pragma once

#include <QDate>
#include <QString>

#include <optional>

struct Conhecimento;

// The texts of the statistics screen, in Brazilian Portuguese whatever the system's language.
namespace textos_estatisticas {

// "87 %"; "—" for none.
QString porcento(std::optional<double> fracao);
// `x` with `casas` decimal digits and a decimal comma: "12,4".
QString decimal(double x, int casas = 1);
// "1 revisão", "3 revisões".
QString revisoes(qint64 n);
// "4 mar."
QString dataCurta(const QDate& d);
// "qua, 6 de mar. de 2024"
QString dataLonga(const QDate& d);
// "mar"
QString mes(int mes);
// "≈ 12,4 de 35 conceitos lembrados agora"
QString conhecimento(const Conhecimento& c);

} // namespace textos_estatisticas
