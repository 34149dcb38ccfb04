#pragma once

#include "domain/modelo.h"

#include <QString>

#include <optional>

// Texts and figures the training screen shows, worked out from the state alone.

// Whole minutes (at least two digits) and seconds: 75 → "01:15", 3600 → "60:00".
QString mmss(qint64 segundos);

// "1 erro", "3 erros".
QString contagem(qint64 n, const QString& singular, const QString& plural);

// The simulated clock: "hoje" without an offset, else "+3 d".
QString textoRelogio(qint64 offsetDias);

// 1 "Errei", 2 "Difícil", 3 "Bom", 4 "Fácil".
QString rotuloRating(qint64 rating);

// One decimal with a decimal comma: 5.25 → "5,3".
QString umaDecimal(double valor);

// " (era curto prazo)" when a review moved the concept out of a band other than `novo`.
std::optional<QString> notaDaFaixa(Faixa antes, Faixa depois);

// The output a failed output test received: the text read as a JSON string when it is one,
// else the text unchanged.
QString saidaRecebida(const QString& recebido);

// A concept that has never been reviewed.
bool nuncaVisto(const EstadoMemoria& e);

// How full a card's bar is: 0 for a concept never reviewed, else ln(1 + 24 × stability) / ln(1441)
// within 0..1 (full at 60 days).
double preenchimentoDaCarta(const EstadoMemoria& e);

// The right end of a card's first line: "volta em 3 d", or "nunca visto".
QString voltaDaCarta(const EstadoMemoria& e, qint64 agora);

// The right end of a card's last line: "S 2,0 d · nota 85" ("–" without a grade), or "—".
QString resumoDaCarta(const EstadoMemoria& e);
