s = 'x'   
a = 1   