/*
 * Runs a table of fetch expressions through the simulated API in one Node.js process and compares
 * each outcome with the table. initTestCase turns every row of casos into a test and a call, runs
 * all calls together and stores the evaluation; the data-driven slot simulacao then only looks up
 * its row in it. The index into casos is therefore also the index into _testes and
 * _avaliacao.testes, and the three must stay in step. The rows share one process, so their order
 * is part of what is tested. At the end, cleanupTestCase checks that no child process is left.
 */
#include "domain/catalogo/api/dominios.h"
#include "domain/catalogo/api/simulacao.h"
#include "processos_filhos.h"
#include "runner/node_runner.h"
#include "state/avaliacao.h"

#include <QCoroTask>
#include <QTest>

namespace {

// JSON written with single quotes, so the table stays readable.
Valor j(const char* texto) {
  // Every single quote becomes a double quote, so {'id':2} is read as {"id":2}. A text in the
  // table therefore can't hold an apostrophe of its own, and it must be valid JSON, because the
  // parsed value is taken without a check.
  return *lerJson(QString::fromUtf8(texto).replace(u'\'', u'"'));
}

// One row of the table: nome labels it in the test output and expr is the JavaScript to evaluate.
// resultado is what the expression must resolve to and requisicao the last request the simulation
// must have recorded, both in the single-quoted form that j reads. A requisicao of null means that
// the expression made no request.
struct Caso {
  const char* nome;
  const char* expr;
  const char* resultado;
  const char* requisicao;
};

// Run in this order in one process, as a variant's tests are: each row also shows that the writes of
// the rows before it are gone. `ler` and `API` come from the user file below.
const Caso casos[] = {
    {"GET of an existing id answers 200 with the row", "fetch(`${API}/usuarios/2`).then(ler)",
     "{'status':200,'ok':true,'corpo':{'id':2,'nome':'Caio','cidade':'santos'}}",
     "{'metodo':'GET','caminho':'/usuarios/2'}"},
    {"GET of a missing id answers 404", "fetch(`${API}/usuarios/42`).then(ler)",
     "{'status':404,'ok':false,'corpo':{'erro':'não encontrado'}}",
     "{'metodo':'GET','caminho':'/usuarios/42'}"},
    {"an unknown resource answers 404 of route", "fetch(`${API}/tarefas/1`).then(ler)",
     "{'status':404,'ok':false,'corpo':{'erro':'rota não encontrada'}}",
     "{'metodo':'GET','caminho':'/tarefas/1'}"},
    {"another origin answers 404 of route", "fetch('https://outra.invalid/usuarios/1').then(ler)",
     "{'status':404,'ok':false,'corpo':{'erro':'rota não encontrada'}}",
     "{'metodo':'GET','caminho':'/usuarios/1'}"},
    {"a query string filters the list and is recorded", "fetch(`${API}/usuarios?cidade=santos`).then(ler)",
     "{'status':200,'ok':true,'corpo':[{'id':2,'nome':'Caio','cidade':'santos'},{'id':5,'nome':'Eva','cidade'"
     ":"
     "'santos'}]}",
     "{'metodo':'GET','caminho':'/usuarios?cidade=santos'}"},
    {"every query parameter must match", "fetch(`${API}/usuarios?cidade=recife&nome=Bia`).then(ler)",
     "{'status':200,'ok':true,'corpo':[{'id':3,'nome':'Bia','cidade':'recife'}]}",
     "{'metodo':'GET','caminho':'/usuarios?cidade=recife&nome=Bia'}"},
    {"a value no row has gives an empty list", "fetch(`${API}/usuarios?cidade=inexistente`).then(ler)",
     "{'status':200,'ok':true,'corpo':[]}", "{'metodo':'GET','caminho':'/usuarios?cidade=inexistente'}"},
    {"POST gets the highest id plus one; the body is recorded without its id",
     "fetch(`${API}/usuarios`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: "
     "JSON.stringify({ id: 99, nome: 'Lia', cidade: 'natal' }) }).then(ler)",
     "{'status':201,'ok':true,'corpo':{'nome':'Lia','cidade':'natal','id':6}}",
     "{'metodo':'POST','caminho':'/usuarios','corpo':{'nome':'Lia','cidade':'natal'},'json':true}"},
    {"the next POST gets the same id: each test starts from the five rows",
     "fetch(`${API}/usuarios`, { method: 'post', headers: { 'content-type': 'application/json' }, body: "
     "JSON.stringify({ nome: 'Rui' }) }).then(ler)",
     "{'status':201,'ok':true,'corpo':{'nome':'Rui','id':6}}",
     "{'metodo':'POST','caminho':'/usuarios','corpo':{'nome':'Rui'},'json':true}"},
    {"a content type without json records json false",
     "fetch(`${API}/usuarios`, { method: 'POST', headers: { 'Content-Type': 'text/plain' }, body: "
     "JSON.stringify({ "
     "nome: 'Rui' }) }).then((r) => r.status)",
     "201", "{'metodo':'POST','caminho':'/usuarios','corpo':{'nome':'Rui'},'json':false}"},
    {"a body without any content type records json false",
     "fetch(`${API}/usuarios`, { method: 'POST', body: JSON.stringify({ nome: 'Rui' }) }).then((r) => "
     "r.status)",
     "201", "{'metodo':'POST','caminho':'/usuarios','corpo':{'nome':'Rui'},'json':false}"},
    {"a Headers object is read as well",
     "fetch(`${API}/usuarios`, { method: 'POST', headers: new Headers({ 'Content-Type': 'application/json; "
     "charset=utf-8' }), body: JSON.stringify({ nome: 'Rui' }) }).then((r) => r.status)",
     "201", "{'metodo':'POST','caminho':'/usuarios','corpo':{'nome':'Rui'},'json':true}"},
    {"headers as a list of pairs are read as well",
     "fetch(`${API}/usuarios`, { method: 'POST', headers: [['Content-Type', 'application/json']], body: "
     "JSON.stringify({ nome: 'Rui' }) }).then((r) => r.status)",
     "201", "{'metodo':'POST','caminho':'/usuarios','corpo':{'nome':'Rui'},'json':true}"},
    {"a Request as the input, built from a URL",
     "fetch(new Request(new URL('/usuarios', API), { method: 'POST', headers: { 'Content-Type': "
     "'application/json' }, body: JSON.stringify({ nome: 'Rui' }) })).then(ler)",
     "{'status':201,'ok':true,'corpo':{'nome':'Rui','id':6}}",
     "{'metodo':'POST','caminho':'/usuarios','corpo':{'nome':'Rui'},'json':true}"},
    {"a URL as the input", "fetch(new URL(`${API}/usuarios/2`)).then((r) => [r.status, r.url])",
     "[200,'https://api.lumora.invalid/usuarios/2']", "{'metodo':'GET','caminho':'/usuarios/2'}"},
    {"an object body goes as its text form, and the API refuses it",
     "fetch(`${API}/usuarios`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: { "
     "nome: 'Rui' } }).then(ler)",
     "{'status':400,'ok':false,'corpo':{'erro':'o corpo não é um objeto JSON: envie JSON.stringify(dados)'}}",
     "{'metodo':'POST','caminho':'/usuarios','corpo':'[object Object]','json':true}"},
    {"a POST without a body is refused", "fetch(`${API}/usuarios`, { method: 'POST' }).then(ler)",
     "{'status':400,'ok':false,'corpo':{'erro':'faltou o corpo JSON'}}",
     "{'metodo':'POST','caminho':'/usuarios'}"},
    {"DELETE answers 204 without a body: json() rejects and text() is empty",
     "fetch(`${API}/usuarios/3`, { method: 'delete' }).then(async (r) => ({ status: r.status, ok: r.ok, "
     "texto: await "
     "r.text(), json: await r.json().then(() => 'leu', (e) => e.name) }))",
     "{'status':204,'ok':true,'texto':'','json':'SyntaxError'}",
     "{'metodo':'DELETE','caminho':'/usuarios/3'}"},
    {"a deleted row is gone within its test; the last request is recorded",
     "fetch(`${API}/usuarios/3`, { method: 'DELETE' }).then(() => fetch(`${API}/usuarios/3`)).then(ler)",
     "{'status':404,'ok':false,'corpo':{'erro':'não encontrado'}}",
     "{'metodo':'GET','caminho':'/usuarios/3'}"},
    {"PUT replaces the whole row and keeps its id",
     "fetch(`${API}/usuarios/4`, { method: 'PUT', headers: { 'Content-Type': 'application/json' }, body: "
     "JSON.stringify({ id: 1, nome: 'Rui' }) }).then(() => fetch(`${API}/usuarios/4`)).then(ler)",
     "{'status':200,'ok':true,'corpo':{'nome':'Rui','id':4}}", "{'metodo':'GET','caminho':'/usuarios/4'}"},
    {"PUT of a missing id answers 404 and is still recorded",
     "fetch(`${API}/usuarios/77`, { method: 'PUT', headers: { 'Content-Type': 'application/json' }, body: "
     "JSON.stringify({ nome: 'Rui' }) }).then(ler)",
     "{'status':404,'ok':false,'corpo':{'erro':'não encontrado'}}",
     "{'metodo':'PUT','caminho':'/usuarios/77','corpo':{'nome':'Rui'},'json':true}"},
    {"DELETE of a missing id answers 404", "fetch(`${API}/usuarios/77`, { method: 'DELETE' }).then(ler)",
     "{'status':404,'ok':false,'corpo':{'erro':'não encontrado'}}",
     "{'metodo':'DELETE','caminho':'/usuarios/77'}"},
    {"another method answers 405", "fetch(`${API}/usuarios/1`, { method: 'PATCH' }).then(ler)",
     "{'status':405,'ok':false,'corpo':{'erro':'método não permitido'}}",
     "{'metodo':'PATCH','caminho':'/usuarios/1'}"},
    {"writes of the tests before are gone",
     "fetch(`${API}/usuarios`).then(ler).then((r) => r.corpo.map((x) => x.nome).join())",
     "'Ana,Caio,Bia,Davi,Eva'", "{'metodo':'GET','caminho':'/usuarios'}"},
    {"no request in a test reads as null; undefined reads as null", "Promise.resolve(undefined)", "null",
     "null"},
};

} // namespace

// The fetch simulation that the client exercises load before the user's code, run in real Node.js
// with the tests built the way the exercises build theirs.
class TesteSimulacaoApi : public QObject {
  Q_OBJECT

  std::vector<Teste> _testes;
  // Filled once by initTestCase and only read afterwards; entry i belongs to casos[i].
  Avaliacao _avaliacao;
  // The raw outcome of the single run, from which _avaliacao is computed.
  ResultadoExecucao _execucao;

private Q_SLOTS:
  // Qt Test calls this once before the other slots and skips them if it fails. That is why
  // simulacao can index the evaluation without first asking whether the run succeeded.
  void initTestCase() {
    // The table spells out the rows of this resource, such as id 2 for Caio and five rows in all.
    // The first domain must therefore be usuarios, and the comparison below stops the test early
    // with a clear message if another domain takes its place.
    const api::Dominio& usuarios = api::_dominios().front();
    QCOMPARE(usuarios.recurso, QStringLiteral("usuarios"));
    QStringList chamadas;
    for (const Caso& c : casos) {
      // The test and its call are added in the same pass, which keeps both lists in the order of
      // casos. The call text is taken from the finished test rather than from expr, so Node.js
      // evaluates just what _testeApi built.
      _testes.push_back(api::_testeApi(QString::fromUtf8(c.expr), j(c.resultado), j(c.requisicao), true));
      chamadas << _testes.back().chamada;
    }
    // ler reduces a response to the three fields that most rows compare. It always parses the body
    // as JSON, so it would reject on the empty body of a 204; the row for that status reads its
    // response by hand instead.
    const QString codigo = api::_inicio(QStringLiteral(
        "const ler = async (r) => ({ status: r.status, ok: r.ok, corpo: await r.json() });\n"));
    // Allow a loaded machine more than the exercises' 3 s: this one run holds every case.
    const NodeRunner runner(std::chrono::seconds(20));
    // waitFor keeps the event loop turning until the coroutine finishes, so the slot gets the
    // result as if the call were synchronous. The preamble receives the rows of usuarios, which
    // are the starting data each call sees again.
    _execucao = QCoro::waitFor(runner.executar(codigo, Linguagem::js, QStringLiteral("simulacao"),
                                               api::_preambuloApi(usuarios.banco()), chamadas));
    // A fatal error concerns the run as a whole, so there would be nothing useful to compare row
    // by row. The message joins the error with what the process wrote to stderr.
    QVERIFY2(!_execucao.fatal, qPrintable(_execucao.fatal.value_or(QString()) + u'\n' + _execucao.stderr));
    _avaliacao = avaliar(_testes, _execucao);
  }

  // Passes only the index, since the rest of the row is already in casos and in the evaluation.
  // Each case gets its own named result although all of them ran together.
  void simulacao_data() {
    QTest::addColumn<int>("i");
    for (size_t i = 0; i < std::size(casos); ++i)
      QTest::newRow(casos[i].nome) << static_cast<int>(i);
  }

  // Starts no process: it looks up the outcome stored by initTestCase. Running a single row by
  // name therefore still executes the whole table first, and the row sees the same earlier writes
  // as in a full run.
  void simulacao() {
    QFETCH(int, i);
    const TesteNaTela& t = _avaliacao.testes[static_cast<size_t>(i)];
    // Anything other than ok fails the row, and the message sets the received text beside the
    // expected one. A missing received value is shown as empty text.
    QVERIFY2(t.estado == EstadoTeste::ok,
             qPrintable(QStringLiteral("recebido %1\nesperado %2")
                            .arg(t.recebido.value_or(QString()), exibir(t.teste.esperado))));
  }

  // A failed run is over: nothing of it keeps running.
  void cleanupTestCase() { QCOMPARE(processosFilhos(), QStringList{}); }
};

// The guiless main provides a QCoreApplication without any window system. The event loop behind
// waitFor needs it, and processosFilhos takes the parent process id from it.
QTEST_GUILESS_MAIN(TesteSimulacaoApi)
#include "teste_simulacao_api.moc"
