// Fails when code outside studio/state/ writes the work state: an assignment, `++`/`--` or
// `delete` on anything reached from an object that studio/state/ exports, or a mutating call
// on it (`push`, `splice`, `sort`, a Map's `set`, `Object.assign`, ...). The slices export
// read-only types, so tsc refuses most such writes already; this check also sees the ones a
// type cannot (a cast, an `any`, a write deep inside a record, a local name for a member), so
// "who changes X" stays answerable from studio/state/ alone.
import path from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';

const mutators = new Set([
  'push',
  'pop',
  'shift',
  'unshift',
  'splice',
  'sort',
  'reverse',
  'fill',
  'copyWithin', // arrays
  'set',
  'delete',
  'clear',
  'add', // maps and sets
]);
const compoundAssignments = new Set([
  ts.SyntaxKind.EqualsToken,
  ts.SyntaxKind.PlusEqualsToken,
  ts.SyntaxKind.MinusEqualsToken,
  ts.SyntaxKind.AsteriskEqualsToken,
  ts.SyntaxKind.SlashEqualsToken,
  ts.SyntaxKind.PercentEqualsToken,
  ts.SyntaxKind.AsteriskAsteriskEqualsToken,
  ts.SyntaxKind.AmpersandEqualsToken,
  ts.SyntaxKind.BarEqualsToken,
  ts.SyntaxKind.CaretEqualsToken,
  ts.SyntaxKind.LessThanLessThanEqualsToken,
  ts.SyntaxKind.GreaterThanGreaterThanEqualsToken,
  ts.SyntaxKind.GreaterThanGreaterThanGreaterThanEqualsToken,
  ts.SyntaxKind.BarBarEqualsToken,
  ts.SyntaxKind.AmpersandAmpersandEqualsToken,
  ts.SyntaxKind.QuestionQuestionEqualsToken,
]);

function loadProgram(configPath) {
  const config = ts.readConfigFile(configPath, ts.sys.readFile);
  if (config.error) throw new Error(ts.flattenDiagnosticMessageText(config.error.messageText, '\n'));
  const parsed = ts.parseJsonConfigFileContent(config.config, ts.sys, path.dirname(configPath));
  return ts.createProgram(parsed.fileNames, parsed.options);
}

const unwrap = (node) => {
  let n = node;
  while (
    ts.isParenthesizedExpression(n) ||
    ts.isAsExpression(n) ||
    ts.isNonNullExpression(n) ||
    ts.isTypeAssertionExpression(n) ||
    ts.isSatisfiesExpression(n)
  )
    n = n.expression;
  return n;
};

/** The identifier a chain like `a.b[c].d` starts from, or null for anything else. */
function chainRoot(node) {
  let n = unwrap(node);
  while (ts.isPropertyAccessExpression(n) || ts.isElementAccessExpression(n)) n = unwrap(n.expression);
  return ts.isIdentifier(n) ? n : null;
}

/** Every write of the work state outside studio/state/ in the project at `root` (its
 *  tsconfig.json), as "file:line:column: what: code" lines. */
export function findSliceWrites(root) {
  const stateDir = path.join(root, 'studio', 'state') + path.sep;
  const inState = (fileName) => path.resolve(fileName).startsWith(stateDir);
  const program = loadProgram(path.join(root, 'tsconfig.json'));
  const checker = program.getTypeChecker();
  const found = [];

  const declarationOf = (identifier) => {
    let symbol = checker.getSymbolAtLocation(identifier);
    if (symbol && symbol.flags & ts.SymbolFlags.Alias) symbol = checker.getAliasedSymbol(symbol);
    return symbol?.declarations?.[0] ?? null;
  };

  /** The name a state object is exported under (`edit` for `import { edit as editorState }`). */
  const importedName = (identifier) => {
    const local = checker.getSymbolAtLocation(identifier)?.declarations?.[0];
    return local && ts.isImportSpecifier(local) ? (local.propertyName ?? local.name).text : identifier.text;
  };

  /** The state object a chain reaches, directly or through a local name given to part of it
   *  (`const set = uiSet.familyEntries`), or null. */
  function stateRoot(node, seen = new Set()) {
    const id = chainRoot(node);
    if (!id) return null;
    let declaration = declarationOf(id);
    if (declaration && ts.isVariableDeclaration(declaration) && inState(declaration.getSourceFile().fileName)) {
      return `${importedName(id)} (${path.relative(root, declaration.getSourceFile().fileName)})`;
    }
    // `const { draft } = edit` names a member as well as `const draft = edit.draft` does
    let viaPattern = false;
    while (declaration && ts.isBindingElement(declaration)) {
      declaration = declaration.parent.parent;
      viaPattern = true;
    }
    if (!declaration || !ts.isVariableDeclaration(declaration) || !declaration.initializer || seen.has(declaration))
      return null;
    seen.add(declaration);
    const from = unwrap(declaration.initializer);
    if (viaPattern && ts.isIdentifier(from)) return stateRoot(from, seen);
    return ts.isPropertyAccessExpression(from) || ts.isElementAccessExpression(from) ? stateRoot(from, seen) : null;
  }

  const isMember = (node) => {
    const n = unwrap(node);
    return ts.isPropertyAccessExpression(n) || ts.isElementAccessExpression(n);
  };

  function report(file, node, what) {
    const { line, character } = file.getLineAndCharacterOfPosition(node.getStart(file));
    found.push(`${path.relative(root, file.fileName)}:${line + 1}:${character + 1}: ${what}: ${node.getText(file)}`);
  }

  function visit(file, node) {
    if (ts.isBinaryExpression(node) && compoundAssignments.has(node.operatorToken.kind)) {
      const target = unwrap(node.left);
      if (ts.isObjectLiteralExpression(target) || ts.isArrayLiteralExpression(target)) {
        // a destructuring assignment writes every element of the pattern
        const targets = ts.isObjectLiteralExpression(target)
          ? target.properties.map((p) => (ts.isPropertyAssignment(p) ? p.initializer : null)).filter(Boolean)
          : target.elements;
        for (const t of targets) if (isMember(t) && stateRoot(t)) report(file, node, `writes ${stateRoot(t)}`);
      } else if (isMember(target) && stateRoot(target)) {
        report(file, node, `writes ${stateRoot(target)}`);
      }
    } else if (
      (ts.isPrefixUnaryExpression(node) || ts.isPostfixUnaryExpression(node)) &&
      (node.operator === ts.SyntaxKind.PlusPlusToken || node.operator === ts.SyntaxKind.MinusMinusToken)
    ) {
      if (isMember(node.operand) && stateRoot(node.operand)) report(file, node, `writes ${stateRoot(node.operand)}`);
    } else if (ts.isDeleteExpression(node)) {
      if (isMember(node.expression) && stateRoot(node.expression))
        report(file, node, `deletes from ${stateRoot(node.expression)}`);
    } else if (ts.isCallExpression(node)) {
      const callee = unwrap(node.expression);
      if (ts.isPropertyAccessExpression(callee)) {
        const name = callee.name.text;
        const receiver = callee.expression;
        if (mutators.has(name) && stateRoot(receiver)) {
          report(file, node, `changes ${stateRoot(receiver)}`);
        } else if (
          ts.isIdentifier(receiver) &&
          receiver.text === 'Object' &&
          name === 'assign' &&
          node.arguments.length > 0 &&
          stateRoot(node.arguments[0])
        ) {
          report(file, node, `changes ${stateRoot(node.arguments[0])}`);
        }
      }
    }
    ts.forEachChild(node, (child) => visit(file, child));
  }

  for (const file of program.getSourceFiles()) {
    if (file.isDeclarationFile || inState(file.fileName) || !path.resolve(file.fileName).startsWith(root + path.sep))
      continue;
    if (file.fileName.includes(`${path.sep}node_modules${path.sep}`)) continue;
    visit(file, file);
  }
  return found;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const writes = findSliceWrites(path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..'));
  for (const line of writes) console.error(line);
  if (writes.length > 0) {
    console.error(
      `${writes.length} write(s) of the work state outside studio/state/: call the slice's own function instead`,
    );
    process.exit(1);
  }
  console.log('no write of the work state outside studio/state/');
}
