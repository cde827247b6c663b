// The program's include graph, read from its sources: each file pair (Name.h with Name.cpp) is
// one node, "folder/Name"; an #include "folder/Other.h" of either file is an arrow to
// "folder/Other". Circles are the groups of nodes that reach each other by arrows.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct IncludeGraph {
    std::map<std::string, std::set<std::string>> arrows;  // node -> the nodes it includes
};

// The graph of every .h and .cpp file below the given folders of root (their subfolders too),
// with arrows only to nodes of those folders.
IncludeGraph readIncludeGraph(const std::string& root, const std::vector<std::string>& folders);
// Every group of two or more nodes that reach each other, each sorted, in name order.
std::vector<std::vector<std::string>> circlesOf(const std::map<std::string, std::set<std::string>>& arrows);
// The graph of folders: folder -> the folders its files include.
std::map<std::string, std::set<std::string>> folderArrows(const IncludeGraph& graph);
// "a -> b" for each arrow within the circle, one a line.
std::string describeCircle(const std::map<std::string, std::set<std::string>>& arrows,
                           const std::vector<std::string>& circle);
