<path d="M 8 2.6 L 8 4"/><path d="M 3 9 C 3 5 13 5 13 9 Z" fill="#ee3b3b"/><path d="M 3 9 C 3 13 13 13 13 9 Z" fill="#ffffff"/><path d="M 8 13 L 8 15"/>
