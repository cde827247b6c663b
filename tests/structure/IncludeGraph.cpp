// readIncludeGraph and circlesOf: the include lines of the sources, and Tarjan's strongly
// connected components over them.
#include "tests/structure/IncludeGraph.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace fs = std::filesystem;

// Turns quoted include lines into a graph of file pairs and looks for cycles in it. The reader
// scans each source line by line with a regex, so an include inside a comment or a disabled #if
// block counts too. Its arrow map feeds the cycle search directly, or is first reduced to folders,
// which gives a map of the same shape. A group found by the search is then printed with the same
// map it came from.
IncludeGraph readIncludeGraph(const std::string& root, const std::vector<std::string>& folders)
{
    const std::set<std::string> known(folders.begin(), folders.end());
    const std::regex include(R"(^\s*#\s*include\s+"(([A-Za-z0-9_]+)/[^"]+)\.h")");
    IncludeGraph graph;
    for (const std::string& folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
            if (path.string().find("node_modules") != std::string::npos) continue;
            // Dropping the extension merges both files of a pair: one/B.h and one/B.cpp add their
            // arrows to the single node one/B.
            std::string node = fs::relative(path, root).replace_extension().generic_string();
            // Creates the node even if it includes nothing, so that it still counts in the graph's
            // size.
            graph.arrows[node];
            std::ifstream in(path);
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, m, include) && known.count(m[2]) && m[1] != node)
                    graph.arrows[node].insert(m[1]);
        }
    }
    return graph;
}

std::vector<std::vector<std::string>> circlesOf(const std::map<std::string, std::set<std::string>>& arrows)
{
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> circles;
    int next = 0;
    // low[n] is the smallest index known to be reachable from n within the open stack. With A -> B
    // -> C -> A, the indexes are 0, 1, 2; C sees A and gets low 0, which passes back through B to
    // A.
    std::function<void(const std::string&)> visit = [&](const std::string& n) {
        index[n] = low[n] = next++;
        stack.push_back(n);
        onStack.insert(n);
        const auto out = arrows.find(n);
        if (out != arrows.end())
            for (const std::string& w : out->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[n] = std::min(low[n], low[w]);
                } else if (onStack.count(w)) {
                    // A visited node that is off the stack belongs to a finished group and must
                    // not lower n.
                    low[n] = std::min(low[n], index[w]);
                }
            }
        if (low[n] != index[n]) return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.push_back(w);
        } while (w != n);
        // A lone node is no circle, even with an arrow to itself.
        if (group.size() > 1) {
            std::sort(group.begin(), group.end());
            circles.push_back(group);
        }
    };
    for (const auto& node : arrows)
        if (!index.count(node.first)) visit(node.first);
    std::sort(circles.begin(), circles.end());
    return circles;
}

std::map<std::string, std::set<std::string>> folderArrows(const IncludeGraph& graph)
{
    const auto folderOf = [](const std::string& node) { return node.substr(0, node.find('/')); };
    std::map<std::string, std::set<std::string>> folders;
    for (const auto& node : graph.arrows) {
        // Enters the folder even when no arrow leaves it.
        std::set<std::string>& out = folders[folderOf(node.first)];
        for (const std::string& to : node.second)
            if (folderOf(to) != folderOf(node.first)) out.insert(folderOf(to));
    }
    return folders;
}

std::string describeCircle(const std::map<std::string, std::set<std::string>>& arrows,
                           const std::vector<std::string>& circle)
{
    const std::set<std::string> members(circle.begin(), circle.end());
    std::string text;
    for (const std::string& from : circle) {
        const auto out = arrows.find(from);
        if (out == arrows.end()) continue;
        // Arrows leaving the group are skipped.
        for (const std::string& to : out->second)
            if (members.count(to)) text += "  " + from + " -> " + to + "\n";
    }
    return text;
}
