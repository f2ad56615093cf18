#include "tests/support/dynsymbols.h"

#include <sstream>
#include <vector>

#include "tests/support/pdffixture.h"

std::map<std::string, SDynSymbol> definedDynamicSymbols(const std::string& library, std::string* err) {
  std::map<std::string, SDynSymbol> out;
  const SToolRun nm = runTool({"nm", "-D", "--defined-only", "-S", library});
  if (nm.code != 0) {
    if (err) *err = nm.err;
    return out;
  }
  std::istringstream lines(nm.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string word; fields >> word;) f.push_back(word);
    // "address [size] kind name"
    if (f.size() == 4) out[f[3]] = {f[2][0], std::stoull(f[1], nullptr, 16)};
    else if (f.size() == 3) out[f[2]] = {f[1][0], 0};
  }
  return out;
}

std::set<std::string> namesOf(const std::map<std::string, SDynSymbol>& symbols) {
  std::set<std::string> out;
  for (const auto& entry : symbols) out.insert(entry.first);
  return out;
}
