#include "audio/saida_falsa.h"
#include "audio/sintese.h"
#include "audio/sons.h"

#include <QTest>

#include <algorithm>

namespace {

using Instante = std::chrono::steady_clock::time_point;

std::optional<Som> somPorNome(const QString& texto) {
  for (const Som s : todosOsSons)
    if (nome(s) == texto)
      return s;
  return std::nullopt;
}

// What the device should play when the effects all start at the same sample: the sum of their
// deviations from silence, clipped.
std::vector<std::uint8_t> misturaEsperada(const QStringList& efeitos, size_t quantas) {
  std::vector<std::vector<std::uint8_t>> sinais;
  for (const QString& e : efeitos)
    sinais.push_back(sintetizar(notas(*somPorNome(e))));
  std::vector<std::uint8_t> r(quantas);
  for (size_t k = 0; k < quantas; ++k) {
    int soma = 128;
    for (const auto& s : sinais)
      if (k < s.size())
        soma += s[k] - 128;
    r[k] = static_cast<std::uint8_t>(std::clamp(soma, 0, 255));
  }
  return r;
}

} // namespace

class TesteSons : public QObject {
  Q_OBJECT

  SaidaFalsa* _saida = nullptr; // owned by _sons
  std::unique_ptr<Sons> _sons;
  Instante _agora;

  void em(int ms) { _agora = Instante{} + std::chrono::milliseconds(ms); }

  // The device plays everything queued, round after round, until `quantas` samples have been submitted
  // after the buffers that were queued before `inicio`.
  void ouvir(size_t inicio, size_t quantas) {
    while ((_saida->envios.size() - inicio) * Sons::amostrasPorBloco < quantas) {
      const size_t antes = _saida->envios.size();
      _saida->tocarTudo();
      QTRY_COMPARE(_saida->envios.size(), antes + Sons::blocos);
    }
  }

  std::vector<std::uint8_t> ouvido(size_t inicio, size_t quantas) const {
    std::vector<std::uint8_t> r;
    for (size_t i = inicio; i < _saida->envios.size(); ++i)
      r.insert(r.end(), _saida->envios[i].amostras.begin(), _saida->envios[i].amostras.end());
    r.resize(std::min(r.size(), quantas));
    return r;
  }

  void esperarSemMudanca(size_t envios) {
    QTest::qWait(40);
    QCOMPARE(_saida->envios.size(), envios);
  }

private Q_SLOTS:
  void init() {
    auto saida = std::make_unique<SaidaFalsa>();
    _saida = saida.get();
    em(0);
    _sons = std::make_unique<Sons>(std::move(saida), [this] { return _agora; });
  }

  void cleanup() { _sons.reset(); }

  void mistura_data() {
    QTest::addColumn<QString>("pedidos"); // "ms effect", separated by ";"
    QTest::addColumn<QStringList>("tocados");
    QTest::addColumn<bool>("corta");
    QTest::newRow("tecla twice within 16 ms plays twice")
        << "0 tecla; 5 tecla" << QStringList{"tecla", "tecla"} << false;
    QTest::newRow("tecla during acerto plays nothing")
        << "0 acerto; 100 tecla" << QStringList{"acerto"} << false;
    QTest::newRow("light effects wait until the longer one has ended")
        << "0 erro; 10 clique; 369 boot; 370 tecla" << QStringList{"erro", "tecla"} << false;
    QTest::newRow("light effects never hold each other back")
        << "0 boot; 1 clique; 2 tecla" << QStringList{"boot", "clique", "tecla"} << false;
    QTest::newRow("two longer effects sound together")
        << "0 acerto; 10 erro" << QStringList{"acerto", "erro"} << false;
    QTest::newRow("five at once clip to 0..255")
        << "0 perfeito; 0 perfeito; 0 perfeito; 0 perfeito; 0 perfeito" << QStringList(5, "perfeito") << true;
  }

  // Effects asked for before the device takes its next buffer all start together in it and are mixed
  // until each has ended; then the device hears silence.
  void mistura() {
    QFETCH(QString, pedidos);
    QFETCH(QStringList, tocados);
    QFETCH(bool, corta);
    for (const QString& pedido : pedidos.split(u';')) {
      const QStringList partes = pedido.trimmed().split(u' ');
      em(partes[0].toInt());
      _sons->tocar(*somPorNome(partes[1]));
    }
    QCOMPARE(_saida->tentativas, 1);

    size_t maior = 0;
    for (const QString& t : tocados)
      maior = std::max(maior, sintetizar(notas(*somPorNome(t))).size());
    const size_t quantas = maior + Sons::amostrasPorBloco;
    const auto esperado = misturaEsperada(tocados, quantas);
    if (corta)
      QVERIFY(std::count(esperado.begin(), esperado.end(), 0) &&
              std::count(esperado.begin(), esperado.end(), 255));

    // Opening queues buffers already filled; the effects start in the first one handed back.
    ouvir(Sons::blocos, quantas);
    QCOMPARE(ouvido(Sons::blocos, quantas), esperado);
  }

  // A buffer is refilled only when the device is done with it, and only in the order they were queued.
  void ordemDoAnel() {
    _sons->tocar(Som::acerto);
    QCOMPARE(_saida->envios.size(), size_t(Sons::blocos));

    _saida->envios[2].feito = true;
    esperarSemMudanca(4);
    _saida->envios[0].feito = true;
    QTRY_COMPARE(_saida->envios.size(), size_t(5));
    esperarSemMudanca(5);
    _saida->envios[1].feito = true;
    QTRY_COMPARE(_saida->envios.size(), size_t(7));
    esperarSemMudanca(7);

    const auto acerto = sintetizar(notas(Som::acerto));
    QCOMPARE(ouvido(4, 3 * Sons::amostrasPorBloco),
             std::vector<std::uint8_t>(acerto.begin(), acerto.begin() + 3 * Sons::amostrasPorBloco));
  }

  // Switching off stops what is playing and closes the device; switching on waits for the next effect,
  // which reopens it and plays alone, even a light one right after.
  void desligarEReligar() {
    _sons->tocar(Som::solucao);
    ouvir(Sons::blocos, Sons::blocos * Sons::amostrasPorBloco);
    QCOMPARE(_saida->chamadas, QStringList{"abrir"});

    em(100);
    _sons->setLigado(false);
    QVERIFY(!_sons->ligado());
    QCOMPARE(_saida->chamadas, (QStringList{"abrir", "resetar", "fechar"}));
    const size_t envios = _saida->envios.size();
    _saida->tocarTudo();
    esperarSemMudanca(envios);

    _sons->tocar(Som::acerto);
    _sons->setLigado(true);
    QVERIFY(_sons->ligado());
    QCOMPARE(_saida->tentativas, 1);

    em(150);
    _sons->tocar(Som::clique);
    QCOMPARE(_saida->chamadas, (QStringList{"abrir", "resetar", "fechar", "abrir"}));
    const size_t inicio = envios + Sons::blocos;
    ouvir(inicio, 2 * Sons::amostrasPorBloco);
    QCOMPARE(ouvido(inicio, 2 * Sons::amostrasPorBloco),
             misturaEsperada({"clique"}, 2 * Sons::amostrasPorBloco));
  }

  // A device that will not open makes `tocar` a quiet no-op; each later effect tries again.
  void dispositivoRecusado() {
    _saida->recusar = true;
    _sons->tocar(Som::acerto);
    em(1000);
    _sons->tocar(Som::erro);
    QCOMPARE(_saida->tentativas, 2);
    QVERIFY(_saida->envios.empty());
    QTest::qWait(20);

    _saida->recusar = false;
    em(2000);
    _sons->tocar(Som::clique);
    QCOMPARE(_saida->tentativas, 3);
    ouvir(Sons::blocos, Sons::amostrasPorBloco);
    QCOMPARE(ouvido(Sons::blocos, Sons::amostrasPorBloco),
             misturaEsperada({"clique"}, Sons::amostrasPorBloco));
  }

  void desligadoNaoAbre() {
    _sons->setLigado(false);
    _sons->tocar(Som::perfeito);
    QCOMPARE(_saida->tentativas, 0);
    QVERIFY(_saida->chamadas.isEmpty());
  }

  // An output that reports every buffer played the moment it is queued must not stall the player.
  void saidaInstantanea() {
    _saida->instantanea = true;
    _sons->tocar(Som::acerto);
    const size_t quantas = sintetizar(notas(Som::acerto)).size();
    QTRY_VERIFY((_saida->envios.size() - Sons::blocos) * Sons::amostrasPorBloco >= quantas);
    QCOMPARE(ouvido(Sons::blocos, quantas), misturaEsperada({"acerto"}, quantas));
  }
};

QTEST_GUILESS_MAIN(TesteSons)
#include "teste_sons.moc"
