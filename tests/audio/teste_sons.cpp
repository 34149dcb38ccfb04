#include "audio/saida_falsa.h"
#include "audio/sintese.h"
#include "audio/sons.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <utility>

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
  // from buffer `inicio` on.
  void ouvir(size_t inicio, size_t quantas) {
    while ((_saida->envios.size() - inicio) * Sons::amostrasPorBloco < quantas) {
      const size_t antes = _saida->envios.size();
      _saida->tocarTudo();
      QTRY_VERIFY(_saida->envios.size() > antes);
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

  // The device has played everything; waits until the player has seen it and stopped asking.
  void esperarParado() {
    _saida->tocarTudo();
    int consultas = -1;
    QTRY_VERIFY(std::exchange(consultas, _saida->consultas) == _saida->consultas);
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

  // Effects asked for in one turn of the event loop all start together in the first buffer the device
  // is given, and are mixed until each has ended.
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

    size_t quantas = 0;
    for (const QString& t : tocados)
      quantas = std::max(quantas, sintetizar(notas(*somPorNome(t))).size());
    const auto esperado = misturaEsperada(tocados, quantas);
    if (corta)
      QVERIFY(std::count(esperado.begin(), esperado.end(), 0) &&
              std::count(esperado.begin(), esperado.end(), 255));

    QTRY_VERIFY(!_saida->envios.empty());
    ouvir(0, quantas);
    QCOMPARE(ouvido(0, quantas), esperado);
  }

  // A buffer is refilled only when the device is done with it, and only in the order they were queued.
  void ordemDoAnel() {
    _sons->tocar(Som::acerto);
    QTRY_COMPARE(_saida->envios.size(), size_t(Sons::blocos));

    _saida->envios[2].feito = true;
    esperarSemMudanca(4);
    _saida->envios[0].feito = true;
    QTRY_COMPARE(_saida->envios.size(), size_t(5));
    esperarSemMudanca(5);
    _saida->envios[1].feito = true;
    QTRY_COMPARE(_saida->envios.size(), size_t(7));
    esperarSemMudanca(7);

    const auto acerto = sintetizar(notas(Som::acerto));
    QCOMPARE(ouvido(0, 7 * Sons::amostrasPorBloco),
             std::vector<std::uint8_t>(acerto.begin(), acerto.begin() + 7 * Sons::amostrasPorBloco));
  }

  // Once the device has played everything the player stops looking at it; after about a second of
  // silence it closes the device, and the next effect opens it again and starts in its first buffer.
  void silencioFechaODispositivo() {
    _sons->tocar(Som::clique);
    QTRY_COMPARE(_saida->envios.size(), size_t(1));
    // While the device still plays, the player keeps watching it.
    const int antes = _saida->consultas;
    QTRY_VERIFY(_saida->consultas > antes + 2);

    QElapsedTimer silencio;
    silencio.start();
    esperarParado();
    const int parado = _saida->consultas;
    QTest::qWait(300);
    QCOMPARE(_saida->consultas, parado);
    QCOMPARE(_saida->chamadas, QStringList{"abrir"});
    QTRY_COMPARE_WITH_TIMEOUT(_saida->chamadas, (QStringList{"abrir", "resetar", "fechar"}), 5000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY(silencio.elapsed() >= Sons::esperaAteFechar.count() * 9 / 10);
    QCOMPARE(_saida->consultas, parado);

    em(5000);
    const size_t inicio = _saida->envios.size();
    _sons->tocar(Som::tecla);
    QCOMPARE(_saida->tentativas, 2);
    QTRY_COMPARE(_saida->envios.size(), inicio + 1);
    const size_t quantas = sintetizar(notas(Som::tecla)).size();
    QCOMPARE(ouvido(inicio, quantas), misturaEsperada({"tecla"}, quantas));
  }

  // An effect within that second plays on the open device at once, and the silence counts again from
  // its end.
  void somNoSilencioReusaODispositivo() {
    _sons->tocar(Som::clique);
    QTRY_COMPARE(_saida->envios.size(), size_t(1));
    esperarParado();
    QTest::qWait(600);

    em(1000);
    _sons->tocar(Som::clique);
    QTRY_COMPARE(_saida->envios.size(), size_t(2));
    QCOMPARE(_saida->tentativas, 1);
    QCOMPARE(ouvido(1, Sons::amostrasPorBloco), misturaEsperada({"clique"}, Sons::amostrasPorBloco));

    esperarParado();
    QTest::qWait(600);
    QCOMPARE(_saida->chamadas, QStringList{"abrir"});
    QTRY_COMPARE_WITH_TIMEOUT(_saida->chamadas, (QStringList{"abrir", "resetar", "fechar"}), 5000);
  }

  // Switching off stops what is playing and closes the device; switching on waits for the next effect,
  // which reopens it and plays alone, even a light one right after.
  void desligarEReligar() {
    _sons->tocar(Som::solucao);
    QTRY_VERIFY(!_saida->envios.empty());
    ouvir(0, 2 * Sons::blocos * Sons::amostrasPorBloco);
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
    QTRY_VERIFY(_saida->envios.size() > envios);
    QCOMPARE(ouvido(envios, Sons::amostrasPorBloco), misturaEsperada({"clique"}, Sons::amostrasPorBloco));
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
    QTRY_VERIFY(!_saida->envios.empty());
    QCOMPARE(ouvido(0, Sons::amostrasPorBloco), misturaEsperada({"clique"}, Sons::amostrasPorBloco));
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
    QTRY_VERIFY(_saida->envios.size() * Sons::amostrasPorBloco >= quantas);
    QCOMPARE(ouvido(0, quantas), misturaEsperada({"acerto"}, quantas));
  }
};

QTEST_GUILESS_MAIN(TesteSons)
#include "teste_sons.moc"
