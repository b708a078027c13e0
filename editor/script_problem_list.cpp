/*
 * Turns script problems into text rows, in the order given, and hands the finished rows to the
 * editor's list window.
 */
#include "script_problem_list.h"

#include "editor_list.h"

namespace tarn {

namespace {

constexpr size_t rowWidth = 59;

std::string cut(std::string row) {
  // Only longer rows are resized: resize would pad a shorter one with null characters.
  if (row.size() > rowWidth) row.resize(rowWidth);
  return row;
}

// An object without a name is still found by its slot, as the object list ("j") numbers them.
std::string whereRow(const ScriptProblem& problem) {
  const std::string object = problem.object.empty() ? "Object" : problem.object;
  return cut(object + " (" + std::to_string(problem.slot) + "), line " +
             std::to_string(problem.line) + ": " + problem.text);
}

}  // namespace

std::vector<std::string> problemRows(const std::vector<ScriptProblem>& problems) {
  std::vector<std::string> rows;
  for (const ScriptProblem& problem : problems) {
    // A filled place decides the one-row form; object, slot and line are then not read.
    if (!problem.place.empty()) {
      rows.push_back(cut(problem.place + ": " + problem.what));
      continue;
    }
    rows.push_back(whereRow(problem));
    rows.push_back(cut("  " + problem.what));
  }
  return rows;
}

void showScriptProblems(EditorState& editor, const std::vector<ScriptProblem>& problems) {
  showEditorList(editor, problemRows(problems), [](const std::string& key, int) {
    return key == keys::Esc || key == keys::Enter;
  });
}

}  // namespace tarn
