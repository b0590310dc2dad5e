#include "app/script/script_site.h"

#include <QJSEngine>
#include <QRegularExpression>

#include "app/script/script_object.h"

namespace kelp {

namespace {

const QString kFileName = QStringLiteral("script");
const QString kScopeName = QStringLiteral("__kelpScope");

// A member read on the proxy: methods come back as functions that check
// their arguments, properties as their value; the names of Object's own
// members (toString, valueOf) keep their meaning so that messages can show
// the object; anything else is a missing member.
const char kObjectProxy[] = R"((function (host) {
  return new Proxy({}, {
    get: function (t, n) {
      if (typeof n !== 'string') return Reflect.get(t, n);
      var k = host.kind(n);
      if (k === 1) return function () { return host.call(n, Array.prototype.slice.call(arguments)); };
      if (k === 0 && n in Object.prototype) return Reflect.get(t, n);
      return host.get(n);
    },
    set: function (t, n, v) { host.put(n, v); return true; },
    has: function (t, n) { return typeof n === 'string' && host.kind(n) !== 0; }
  });
}))";

// The scope the script runs in: the registered names in any case.
const char kScopeProxy[] = R"((function (items) {
  return new Proxy({}, {
    has: function (t, n) { return typeof n === 'string' && Object.prototype.hasOwnProperty.call(items, n.toUpperCase()); },
    get: function (t, n) { return typeof n === 'string' ? items[n.toUpperCase()] : undefined; }
  });
}))";

}  // namespace

TScriptSite::TScriptSite() = default;

TScriptSite::~TScriptSite() { CloseEngine(); }

bool TScriptSite::EngineExists(const QString& language) {
  return language.compare(QStringLiteral("JScript"), Qt::CaseInsensitive) == 0;
}

void TScriptSite::AddNamedItem(const QString& name, TScriptObject* object) { FItems.emplace_back(name, object); }

void TScriptSite::CloseEngine() {
  std::lock_guard<std::mutex> lock(FEngineMutex);
  for (auto& item : FItems) item.second->Attach(nullptr);
  FEngine.reset();
}

bool TScriptSite::CreateEngine() {
  CloseEngine();
  FInterrupted = false;
  if (!EngineExists(ScriptLanguage)) return false;
  auto engine = std::make_unique<QJSEngine>();
  QJSValue makeObject = engine->evaluate(QString::fromLatin1(kObjectProxy));
  QJSValue items = engine->newObject();
  for (auto& [name, object] : FItems) {
    object->Attach(engine.get());
    QJSValue proxy = makeObject.call({engine->newQObject(object)});
    items.setProperty(name.toUpper(), proxy);
  }
  engine->globalObject().setProperty(kScopeName, engine->evaluate(QString::fromLatin1(kScopeProxy)).call({items}));
  // The script objects belong to their owner, not to the engine.
  for (auto& item : FItems) QJSEngine::setObjectOwnership(item.second, QJSEngine::CppOwnership);
  std::lock_guard<std::mutex> lock(FEngineMutex);
  FEngine = std::move(engine);
  return true;
}

bool TScriptSite::Execute(const QString& code) {
  if (!CreateEngine()) return false;
  QStringList stack;
  // The opening stays on the script's first line, so line numbers hold.
  const QJSValue result =
      FEngine->evaluate(QStringLiteral("with(%1){").arg(kScopeName) + code + QStringLiteral("\n}"), kFileName, 1, &stack);
  if (!result.isError() && stack.isEmpty()) return true;
  if (FInterrupted) {
    // The stopped run is not an error of the script; the engine takes
    // further work.
    FEngine->setInterrupted(false);
  } else {
    Report(result, stack, code);
  }
  return false;
}

QString TScriptSite::RunExpression(const QString& code) {
  if (!CreateEngine()) return {};
  QStringList stack;
  const QJSValue result =
      FEngine->evaluate(QStringLiteral("with(%1){(").arg(kScopeName) + code + QStringLiteral("\n)}"), kFileName, 1, &stack);
  if (result.isError() || !stack.isEmpty()) return {};
  return result.toString();
}

void TScriptSite::Interrupt() {
  std::lock_guard<std::mutex> lock(FEngineMutex);
  FInterrupted = true;
  if (FEngine) FEngine->setInterrupted(true);
}

void TScriptSite::Report(const QJSValue& error, const QStringList& stack, const QString& code) {
  TScriptError e;
  int line = ScriptLineFromStack(stack, kFileName);
  if (line == 0 && error.isError()) line = error.property(QStringLiteral("lineNumber")).toInt();
  e.Line = std::max(line - 1, 0);
  const QStringList lines = code.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  if (line >= 1 && line <= lines.size()) e.Src = lines[line - 1].trimmed();
  e.Description = error.toString();
  if (OnError) OnError(e);
}

int ScriptLineFromStack(const QStringList& stack, const QString& fileName) {
  const QString tail = QStringLiteral(":file:") + fileName;
  for (const QString& frame : stack) {
    if (!frame.endsWith(tail)) continue;
    // "function:line:column:file:name"; the function name may hold colons.
    const QStringList parts = frame.left(frame.size() - tail.size()).split(QLatin1Char(':'));
    if (parts.size() >= 3) return parts[parts.size() - 2].toInt();
  }
  return 0;
}

}  // namespace kelp
