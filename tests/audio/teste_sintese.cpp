/*
 * Checks the sample synthesis of the sound effects without any audio device. Apart from hand-built
 * notes, the tests take an effect's note list from the table, render it to unsigned 8-bit samples
 * centred on 128 and compare the result with fixed figures or with a second rendering. QTest runs
 * each slot once per row of its matching `_data` slot, and the fixture holds no state, so rows and
 * tests are independent of order. The fixed figures pin the exact output; the comparisons check
 * how rests, noise and unusual notes behave.
 */
#include "audio/sintese.h"

#include <QTest>

#include <algorithm>

// QTest carries column values through Qt's meta-type system, which is how `addColumn` and `QFETCH`
// can use these types. The macro has to stand at global scope.
Q_DECLARE_METATYPE(Som)
Q_DECLARE_METATYPE(Nota)

// Reference figures come from an independent rendering of the effect table.
class TesteSintese : public QObject {
  Q_OBJECT

  static std::vector<std::uint8_t> sintese(Som som) { return sintetizar(notas(som)); }

private Q_SLOTS:
  void tabela_data() {
    QTest::addColumn<Som>("som");
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("totalMs");
    QTest::addColumn<int>("amostras");
    QTest::addColumn<bool>("leve");
    // Per-note truncation: iniciar is 11024 samples, not 500 × 22.05 = 11025.
    QTest::newRow("executar") << Som::executar << 0 << 80 << 1763 << false;
    QTest::newRow("acerto") << Som::acerto << 1 << 390 << 8598 << false;
    QTest::newRow("perfeito") << Som::perfeito << 2 << 700 << 15430 << false;
    QTest::newRow("erro") << Som::erro << 3 << 370 << 8158 << false;
    QTest::newRow("dica") << Som::dica << 4 << 145 << 3196 << false;
    QTest::newRow("solucao") << Som::solucao << 5 << 950 << 20946 << false;
    QTest::newRow("cartucho") << Som::cartucho << 6 << 200 << 4408 << false;
    QTest::newRow("clique") << Som::clique << 7 << 25 << 551 << true;
    QTest::newRow("boot") << Som::boot << 8 << 55 << 1212 << true;
    QTest::newRow("tecla") << Som::tecla << 9 << 16 << 352 << true;
    QTest::newRow("iniciar") << Som::iniciar << 10 << 500 << 11024 << false;
    QTest::newRow("golpe") << Som::golpe << 11 << 90 << 1984 << false;
    QTest::newRow("golpeForte") << Som::golpeForte << 12 << 210 << 4630 << false;
    QTest::newRow("cura") << Som::cura << 13 << 290 << 6393 << false;
    QTest::newRow("escudo") << Som::escudo << 14 << 160 << 3528 << false;
  }

  void tabela() {
    QFETCH(Som, som);
    QFETCH(int, indice);
    QFETCH(int, totalMs);
    QFETCH(int, amostras);
    QFETCH(bool, leve);
    QCOMPARE(static_cast<int>(som), indice);
    QCOMPARE(todosOsSons[static_cast<size_t>(indice)], som);
    QCOMPARE(nome(som), QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(duracaoMs(som), totalMs);
    QCOMPARE(sintese(som).size(), size_t(amostras));
    // The `::` is needed because the fetched local `leve` hides the function of the same name.
    QCOMPARE(::leve(som), leve);
  }

  // The plain sum catches a wrong level, the weighted one also a wrong position: samples 128, 129
  // and 129, 128 both add up to 257, but weigh 128 + 258 = 386 against 129 + 256 = 385.
  void referencia_data() {
    QTest::addColumn<Som>("som");
    QTest::addColumn<qint64>("soma");
    QTest::addColumn<qint64>("somaPonderada"); // Σ (i + 1) × sample[i], modulo 1e9 + 7
    QTest::newRow("clique") << Som::clique << qint64(65519) << qint64(18220425);
    QTest::newRow("executar") << Som::executar << qint64(208956) << qint64(185104471);
    QTest::newRow("boot") << Som::boot << qint64(143496) << qint64(87832363);
    QTest::newRow("iniciar: slide after a rest") << Som::iniciar << qint64(1308756) << qint64(230788372);
    QTest::newRow("cura: duty 1/8") << Som::cura << qint64(741138) << qint64(352681002);
    QTest::newRow("escudo: falling slide") << Som::escudo << qint64(411972) << qint64(715466885);
    QTest::newRow("dica") << Som::dica << qint64(367735) << qint64(589271894);
    QTest::newRow("acerto") << Som::acerto << qint64(1100683) << qint64(732142212);
    QTest::newRow("perfeito") << Som::perfeito << qint64(1975909) << qint64(246088977);
    QTest::newRow("erro") << Som::erro << qint64(1044286) << qint64(260865541);
  }

  // Sample-exact rendering of the pulse effects.
  void referencia() {
    QFETCH(Som, som);
    QFETCH(qint64, soma);
    QFETCH(qint64, somaPonderada);
    qint64 s = 0;
    qint64 p = 0;
    qint64 i = 1;
    for (const std::uint8_t v : sintese(som)) {
      s += v;
      // The weight starts at 1 so that the first sample counts too. Reducing at every step keeps
      // `p` below the modulus, far from overflowing 64 bits.
      p = (p + i++ * v) % 1000000007;
    }
    QCOMPARE(s, soma);
    QCOMPARE(p, somaPonderada);
  }

  // Positions within the 551 samples of clique. The fade shows in the distance from 128: 14 at
  // sample 33, 26 at sample 66.
  void amostrasDoClique_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("valor");
    QTest::newRow("first sample is silence") << 0 << 128;
    QTest::newRow("fade in, low") << 2 << 129;
    QTest::newRow("fade in, half way") << 33 << 114;
    QTest::newRow("fade complete") << 66 << 102;
    QTest::newRow("high part of the pulse, decayed") << 275 << 148;
    QTest::newRow("fade out") << 500 << 117;
    QTest::newRow("last sample") << 550 << 128;
  }

  void amostrasDoClique() {
    QFETCH(int, indice);
    QFETCH(int, valor);
    // Compared as int so that a failure prints numbers rather than characters.
    QCOMPARE(int(sintese(Som::clique)[static_cast<size_t>(indice)]), valor);
  }

  void pausas_data() {
    QTest::addColumn<Som>("som");
    QTest::newRow("dica") << Som::dica;
    QTest::newRow("erro: rest before a slide") << Som::erro;
    QTest::newRow("iniciar") << Som::iniciar;
    QTest::newRow("perfeito") << Som::perfeito;
    QTest::newRow("cartucho: rest after noise") << Som::cartucho;
  }

  // A rest is silence and leaves the phase and the noise as they were: removing it only removes its
  // samples. Starting the notes after it afresh would sound different.
  void pausas() {
    QFETCH(Som, som);
    const std::vector<Nota>& todas = notas(som);
    const std::vector<std::uint8_t> inteiro = sintetizar(todas);

    std::vector<Nota> semPausas;
    std::vector<std::uint8_t> semSilencio;
    size_t i = 0;
    size_t fimDaPrimeiraPausa = 0;
    for (const Nota& n : todas) {
      // Must truncate per note exactly as the synthesis does, or `i` drifts off the note
      // boundaries and the slices below are wrong.
      const size_t quantas = static_cast<size_t>(n.ms) * taxaAmostragem / 1000;
      if (n.freqInicio <= 0) {
        QVERIFY(std::all_of(inteiro.begin() + i, inteiro.begin() + i + quantas,
                            [](std::uint8_t v) { return v == silencio; }));
        if (!fimDaPrimeiraPausa)
          fimDaPrimeiraPausa = i + quantas;
      } else {
        semPausas.push_back(n);
        semSilencio.insert(semSilencio.end(), inteiro.begin() + i, inteiro.begin() + i + quantas);
      }
      i += quantas;
    }
    // Also guards the search below: with no rest in the list, `depois` would be the end iterator
    // and `depois + 1` invalid.
    QVERIFY(fimDaPrimeiraPausa > 0);
    QCOMPARE(sintetizar(semPausas), semSilencio);

    const auto depois =
        std::find_if(todas.begin(), todas.end(), [](const Nota& n) { return n.freqInicio <= 0; });
    const std::vector<std::uint8_t> recomecado = sintetizar({depois + 1, todas.end()});
    // Without this check, a synthesis that restarted its phase and noise at every note would pass
    // the comparison above as well.
    QVERIFY(!std::equal(recomecado.begin(), recomecado.end(), inteiro.begin() + fimDaPrimeiraPausa));
  }

  void ruido_data() {
    QTest::addColumn<Som>("som");
    QTest::newRow("tecla") << Som::tecla;
    QTest::newRow("golpe") << Som::golpe;
    QTest::newRow("golpeForte") << Som::golpeForte;
    QTest::newRow("cartucho") << Som::cartucho;
    QTest::newRow("solucao") << Som::solucao;
  }

  // The noise source restarts with every synthesis, so other effects in between change nothing; the
  // noise itself takes both levels.
  void ruido() {
    QFETCH(Som, som);
    const auto primeira = sintese(som);
    sintese(Som::tecla);
    sintese(Som::golpeForte);
    QCOMPARE(sintese(som), primeira);
    QVERIFY(std::any_of(primeira.begin(), primeira.end(), [](std::uint8_t v) { return v > silencio + 5; }));
    // The margin of 5 demands a clear swing to both sides, beyond 133 and below 123, not mere
    // rounding around silence.
    QVERIFY(std::any_of(primeira.begin(), primeira.end(), [](std::uint8_t v) { return v < silencio - 5; }));
  }

  void notasAvulsas_data() {
    QTest::addColumn<Nota>("nota");
    QTest::addColumn<int>("amostras");
    QTest::newRow("empty note") << Nota{440, 440, 0, 0.5, false} << 0;
    QTest::newRow("negative length") << Nota{440, 440, -5, 0.5, false} << 0;
    QTest::newRow("rest") << Nota{0, 0, 10, 0.5, false} << 220;
    // Noise period far beyond the note (and beyond a whole number): one level drawn at the start, held.
    QTest::newRow("noise far below audible") << Nota{1e-9, 1e-9, 10, 0.5, true} << 220;
  }

  // Notes outside the table keep to the format and never fail.
  void notasAvulsas() {
    QFETCH(Nota, nota);
    QFETCH(int, amostras);
    const auto s = sintetizar({nota});
    QCOMPARE(s.size(), size_t(amostras));
    // An empty result has no middle sample to read.
    if (s.empty())
      return;
    // The middle lies away from the fades at both ends, where even a sounding note touches
    // silence.
    const std::uint8_t meio = s[s.size() / 2];
    QCOMPARE(meio != silencio, nota.freqInicio > 0);
    // For the noise row, samples may be silent in the fades but must otherwise stay on the middle
    // sample's side, which shows that the level never flips within the note.
    QVERIFY(std::all_of(s.begin(), s.end(), [&](std::uint8_t v) {
      return v == silencio || (v > silencio) == (meio > silencio);
    }));
  }
};

// The effects are rendered in memory, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TesteSintese)
#include "teste_sintese.moc"
