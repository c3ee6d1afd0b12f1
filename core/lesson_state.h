// LessonState: what the application controller keeps about the running lesson or test: the questions
// its profile allows, the pool of the lesson, the current question with its offered answers, the
// counters and the answers list, the countdown, and the generators behind them. App holds it as one
// member, so a copy of the controller takes all of it, fields added later included.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/answer.h"
#include "core/operation_pool_generator.h"
#include "core/operations.h"
#include "core/seeded_random.h"

struct LessonState {
  int32_t currentSeriesSum = 0;
  std::vector<int32_t> tempAnswers;
  int32_t numberOfAnswers = 4;
  int32_t numberOfTestQuestions = 10;
  int32_t numberOfLearnQuestions = 10;
  std::vector<::Answer> testAnswers;
  double previousPercent = 0;
  int32_t correctAnswers = 0;
  int32_t wrongAnswers = 0;
  std::vector<int32_t> availableAnswers;
  std::vector<Operations> availableOperations;
  std::vector<Operations> _questionPool;
  int32_t questionsCounter = 0;
  double timeLeft = 0;
  bool changeTime = false;
  Operations currentOperation;
  bool learnWrittenAnswer = false;
  std::string learnAnswer;
  int32_t firstFactor = 0;
  int32_t secondFactor = 0;
  int32_t product = 1000;
  SeededRandom random;
  OperationPoolGenerator _generator;
};
